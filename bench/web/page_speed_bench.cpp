// How long a page takes from its arrival to its first picture, against its rows and against how
// deep its tables are nested: read within the page's limits, written out for the layout, laid
// out at the viewer's size as the view does (beside the scroll bar, and again at the whole width
// where the page fits there) and its first screen painted. A page shows at the speed of its
// content: the time grows in proportion to the rows, and at most in proportion to the nesting.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/gdi/cdc.h"
#include "platform/web/document/dom.h"
#include "platform/web/document/html_writer.h"
#include "platform/web/layout/page_layout.h"
#include "platform/web/testing/report_pages.h"

namespace {

using vetra::web::testing::NestedTablesPage;
using vetra::web::testing::RecordingListPage;
using vetra::web::testing::RecordingListTable;

constexpr int kViewWidth = 1018;
constexpr int kViewHeight = 712;
constexpr int kScrollBarWidth = 16;

void ShowPage(benchmark::State& state, const std::string& page)
{
  win::CDC screen;
  screen.CreateCompatibleDC(nullptr);
  win::CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, kViewWidth, kViewHeight);
  win::CDC dc;
  dc.CreateCompatibleDC(&screen);
  dc.SelectObject(&bitmap);
  vetra::web::PageLayout::Work work;
  for (auto _ : state) {
    std::string why;
    const std::optional<vetra::web::Document> document = vetra::web::ParseHtml(page, &why);
    if (!document) {
      state.SkipWithError(("refused: " + why).c_str());
      return;
    }
    vetra::web::PageLayout layout;
    layout.SetPage(vetra::web::WriteHtml(*document));
    // As the view lays a page out: beside its scroll bar first, at the whole width where it fits.
    layout.Layout(kViewWidth - kScrollBarWidth, kViewHeight);
    if (layout.Height() <= kViewHeight) {
      layout.Layout(kViewWidth, kViewHeight);
      if (layout.Height() > kViewHeight) layout.Layout(kViewWidth - kScrollBarWidth, kViewHeight);
    }
    layout.Paint(dc, win::CRect(0, 0, kViewWidth, kViewHeight));
    work = layout.LastWork();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
  state.counters["page_KB"] = static_cast<double>(page.size()) / 1024;
  state.counters["tables_laid_out"] = static_cast<double>(work.tableLayouts);
  state.counters["cells_laid_out"] = static_cast<double>(work.cellLayouts);
  state.counters["rules_read"] = static_cast<double>(work.ruleReads);
  state.counters["layouts"] = static_cast<double>(work.layouts);
}

// The list of saved recordings against its rows: 3000 rows are some 700 KB and 27,000 tags.
void BM_RecordingList(benchmark::State& state) { ShowPage(state, RecordingListPage(static_cast<int>(state.range(0)))); }

// The 1800-row list with every line indented 16 blanks.
void BM_IndentedRecordingList(benchmark::State& state) { ShowPage(state, RecordingListPage(1800, 16)); }

// A list of 70 KB inside layout tables nested this deep.
void BM_ListInNestedTables(benchmark::State& state)
{
  ShowPage(state, NestedTablesPage(static_cast<int>(state.range(0)), RecordingListTable(300)));
}

// Tables nested this deep around one word: 20 of them are 400 bytes.
void BM_NestedTables(benchmark::State& state) { ShowPage(state, NestedTablesPage(static_cast<int>(state.range(0)), "cell")); }

// The largest page the viewer lays out: a bordered table of as many cells as a page may hold
// elements and boxes of the layout, each of one word, as much text as a page may hold.
void BM_LargestAcceptedPage(benchmark::State& state)
{
  constexpr std::size_t kCellsPerRow = 9;
  const vetra::web::PageLimits& limits = vetra::web::kPageLimits;
  // HTML, HEAD, BODY, TABLE and TBODY; a row and its cells, and a word in each cell.
  const std::size_t rows = std::min((limits.elements - 5) / (kCellsPerRow + 1), (limits.layoutBoxes - 5) / (2 * kCellsPerRow + 1));
  const std::string cell = "<td>" + std::string(limits.textChars / (rows * kCellsPerRow), 'a');
  std::string row = "<tr>";
  for (std::size_t i = 0; i < kCellsPerRow; ++i) row += cell;
  std::string page = "<table border=1>";
  for (std::size_t i = 0; i < rows; ++i) page += row;
  ShowPage(state, page);
}

BENCHMARK(BM_RecordingList)->Arg(500)->Arg(1000)->Arg(2000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndentedRecordingList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListInNestedTables)->Arg(0)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedTables)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestAcceptedPage)->Unit(benchmark::kMillisecond);

}  // namespace
