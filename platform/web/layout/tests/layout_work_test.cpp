// How the layout's work grows with a page: linearly with its rows, and at most linearly with
// how deep its tables are nested. Counted by the layout itself (cells laid out), not timed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/bitmap32.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/geometry.h"
#include "platform/web/layout/page_layout.h"
#include "platform/web/testing/report_pages.h"
#include "platform/web/tests/painted_layout.h"

namespace {

using win::CRect;
using vetra::web::PageLayout;
using vetra::web::testing::NestedTablesPage;
using vetra::web::testing::RecordingListTable;

PageLayout::Work WorkOf(const std::string& page)
{
  PageLayout layout;
  layout.SetPage(page);
  layout.Layout(1000, 700);
  return layout.LastWork();
}

TEST(PageLayout, NestedTablesCostEachLevelAboutAsMuchAsTheLevelBefore)
{
  // Every level was laid out three times for each time the level around it was: the twentieth
  // level of a page of 400 bytes some three billion times.
  const std::size_t four = WorkOf(NestedTablesPage(4, "cell")).cellLayouts;
  const std::size_t eight = WorkOf(NestedTablesPage(8, "cell")).cellLayouts;
  ASSERT_LE(eight, 3 * four) << four << " cells laid out at four levels";
  // As deep as a page may nest tables.
  const std::size_t deepest = WorkOf(NestedTablesPage(120, "cell")).cellLayouts;
  EXPECT_LE(deepest, 120 / 4 * 3 * four) << four << " cells laid out at four levels";
}

// Tables a style sheet makes of other elements are laid out the same way, and keep what they
// gave the same way.
TEST(PageLayout, NestedStyleTablesCostEachLevelAboutAsMuchAsTheLevelBefore)
{
  for (const char* level : {"<div style=\"display:table\"><div style=\"display:table-cell\">",
                            "<span style=\"display:inline-table\"><span style=\"display:table-cell\">"}) {
    SCOPED_TRACE(level);
    const auto nested = [&](int depth) {
      std::string page;
      for (int i = 0; i < depth; ++i) page += level;
      return WorkOf(page + "cell").tableLayouts;
    };
    const std::size_t four = nested(4);
    ASSERT_GE(four, 4u);
    ASSERT_LE(nested(8), 3 * four);
    EXPECT_LE(nested(120), 120 / 4 * 3 * four);
  }
}

TEST(PageLayout, ALongListCostsInProportionToItsRows)
{
  const PageLayout::Work hundred = WorkOf(NestedTablesPage(0, RecordingListTable(100)));
  const PageLayout::Work threeHundred = WorkOf(NestedTablesPage(0, RecordingListTable(300)));
  EXPECT_LE(threeHundred.cellLayouts, 3 * hundred.cellLayouts + 10);
  // Inside layout tables the list is laid out at no more widths than there are tables around
  // it (its narrowest, the widest it is offered, the width its column then takes...), however
  // deep they are: at most linearly with the depth, and the tables themselves cost a few cells
  // each.
  const auto atMost = [](std::size_t depth, const PageLayout::Work& alone) { return (depth + 1) * alone.cellLayouts + 10 * depth; };
  const PageLayout::Work inThree = WorkOf(NestedTablesPage(3, RecordingListTable(100)));
  ASSERT_LE(inThree.cellLayouts, atMost(3, hundred)) << hundred.cellLayouts << " cells without the tables";
  const PageLayout::Work inTen = WorkOf(NestedTablesPage(10, RecordingListTable(300)));
  EXPECT_LE(inTen.cellLayouts, atMost(10, threeHundred)) << threeHundred.cellLayouts << " cells without the tables";
}

// Styling a page reads each style rule's declarations once, not once for every element the rule
// matches: a list's cells, links and pictures share what their rules declare.
TEST(PageLayout, StyleRulesAreReadOncePerPageWhateverTheRows)
{
  const auto readsOf = [](int rows) {
    PageLayout layout;
    layout.SetPage("<style>td { padding: 2px; color: #333333 } a { text-decoration: none }</style>" +
                   RecordingListTable(rows));
    return layout.LastWork().ruleReads;
  };
  const std::size_t ten = readsOf(10);
  ASSERT_GE(ten, 5u);  // the default style's rules and the page's own
  EXPECT_EQ(readsOf(300), ten);
}

// Declarations whose values an element looks up at itself (variables its containers set) are read
// at each element.
TEST(PageLayout, RuleDeclarationsNamingVariablesAreReadAtEachElement)
{
  PageLayout layout;
  layout.SetPage("<body leftmargin=0 topmargin=0><style>.r { --c: #ff0000 } .g { --c: #00ff00 }"
                 " p { background-color: var(--c); height: 10px; margin: 0 }</style>"
                 "<div class=r><p></p></div><div class=g><p></p></div>");
  layout.Layout(100, 100);
  win::CDC screen;
  screen.CreateCompatibleDC(nullptr);
  win::CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, 100, 100);
  win::CDC dc;
  dc.CreateCompatibleDC(&screen);
  dc.SelectObject(&bitmap);
  layout.Paint(dc, CRect(0, 0, 100, 100));
  const auto pixels = bitmap.Pixels();
  EXPECT_EQ(pixels->Get(50, 5), vetra::gdi::MakePixel(0xFF, 0, 0));
  EXPECT_EQ(pixels->Get(50, 15), vetra::gdi::MakePixel(0, 0xFF, 0));
}

// An element's own style may look a property up (as a variable) before it sets that property:
// what the element and those inside it inherit is what its own style leaves.
TEST(PageLayout, AnElementsOwnStyleSetsWhatItHandsDownAfterLookingItUp)
{
  const auto placesWith = [](const std::string& style) {
    PageLayout layout;
    layout.SetPage("<body leftmargin=0 topmargin=0><div style=\"" + style + "\"><object width=40 height=20></object>"
                   "<p><object width=40 height=20></object></p></div>");
    layout.Layout(200, 100);
    return layout.ObjectPlaces();
  };
  const std::vector<win::CRect> right = placesWith("text-align: right");
  ASSERT_EQ(right.size(), 2u);
  ASSERT_GT(right[0].left, 100);
  EXPECT_EQ(placesWith("border-left-color: var(text-align); text-align: right"), right);
}

// Tables answering from what they kept lay the page out as laying every table out in full does:
// the places below are those the layout gave before tables kept anything (since moved where a
// cell's HEIGHT and the borders of a table's own cells put them).
TEST(PageLayout, KeptTablesPlaceWhatTheyHoldAsLayingThemOutAgainDoes)
{
  const std::string object = "<object style=\"display:block\" width=40 height=20></object>";
  const struct {
    const char* name;
    std::string page;
    std::vector<win::CRect> places;
  } cases[] = {
      {"nested auto-width tables", NestedTablesPage(4, object), {CRect(20, 20, 60, 40)}},
      {"a centred table in a cell aligned at the bottom",
       "<table width=600 border=1><tr><td height=200 valign=bottom><table align=center cellpadding=4><tr><td>" + object +
           "</td><td>word word word word word word word word word word word word word word word</td></tr></table></td>"
           "<td>" + object + "</td></tr></table>",
       {CRect(19, 176, 59, 196), CRect(563, 101, 603, 121)}},
      {"tables side by side in rows of several cells",
       "<table width=100%><tr><td>" + NestedTablesPage(2, object) + "</td><td width=30%>" + object + " text after</td></tr>"
           "<tr><td colspan=2><table width=50%><tr><td>" + object + object + "</td></tr></table></td></tr></table>",
       {CRect(17, 19, 57, 39), CRect(698, 11, 738, 31), CRect(14, 55, 54, 75), CRect(14, 75, 54, 95)}},
      {"text flowing round a table inside a cell",
       "<table><tr><td>before " + object + "<table><tr><td>" + object + "</td></tr></table>after</td></tr></table>",
       {CRect(11, 28, 51, 48), CRect(14, 51, 54, 71)}},
      {"tables of a style sheet",
       "<div style=\"display:table;border-spacing:3px\"><div style=\"display:table-row\"><div style=\"display:table-cell\">" +
           object + "<span style=\"display:inline-table\"><span style=\"display:table-cell\">" + object +
           " words after</span></span></div><div style=\"display:table-cell;padding:5px\">" + object + "</div></div></div>",
       {CRect(8, 8, 48, 28), CRect(8, 28, 48, 48), CRect(100, 13, 140, 33)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageLayout layout;
    layout.SetPage(c.page);
    layout.Layout(1000, 700);
    EXPECT_EQ(layout.ObjectPlaces(), c.places);
  }
}

// A table's BORDER attribute borders it and its own cells (but BORDER="0"), in grey, as that
// browser drew them: the tables inside its cells keep their own.
TEST(PageLayout, CellsOfABorderedTableHaveBorders)
{
  const struct {
    const char* page;
    int greyRuns;  // grey runs along a line through the cells: the table's and the cells' borders
  } cases[] = {
      {"<table border=1><tr><td>a</td><td>b</td></tr></table>", 5},
      {"<table border><tr><td>a</td></tr></table>", 3},
      {"<table border=0><tr><td>a</td><td>b</td></tr></table>", 0},
      {"<table><tr><td>a</td></tr></table>", 0},
      // A table's border is its own cells', not those of the tables inside them.
      {"<table border=2><tr><td><table><tr><td>inner</td></tr></table></td></tr></table>", 3},
      {"<table border=0><tr><td><table border=1><tr><td>inner</td></tr></table></td></tr></table>", 4},
  };
  for (const auto& c : cases) {
    PageLayout layout;
    layout.SetPage(std::string("<body leftmargin=0 topmargin=0>") + c.page);
    layout.Layout(200, 100);
    const auto pixels = vetra::web::testing::PaintedOnWhite(layout, 200, 100);
    int runs = 0;
    for (int x = 1; x < 200; ++x) {
      const bool grey = pixels->Get(x, 10) == vetra::gdi::MakePixel(0x80, 0x80, 0x80);
      const bool greyBefore = pixels->Get(x - 1, 10) == vetra::gdi::MakePixel(0x80, 0x80, 0x80);
      runs += grey && !greyBefore ? 1 : 0;
    }
    EXPECT_EQ(runs, c.greyRuns) << c.page;
  }
}

}  // namespace
