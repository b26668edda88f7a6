// The page's text as the page holds it: every character drawn as itself in the fonts that have
// it, measured as the glyphs drawn, and &nbsp; a blank that holds its words together.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "platform/base/utf16.h"
#include "platform/gdi/bitmap32.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/draw_log.h"
#include "platform/web/layout/page_layout.h"
#include "platform/web/tests/painted_layout.h"

namespace {

using vetra::gdi::MakePixel;
using vetra::gdi::Pixel;
using vetra::web::PageLayout;

const Pixel kBlue = MakePixel(0, 0, 255);

// A page laid out 300 pixels wide and painted over white, with what it drew.
struct DrawnPage {
  explicit DrawnPage(const std::string& body, int width = 300, int height = 200)
  {
    layout.SetPage("<html><body leftmargin=0 topmargin=0>" + body + "</body></html>");
    layout.Layout(width, height);
    vetra::gdi::ScopedDrawLog log;
    pixels = vetra::web::testing::PaintedOnWhite(layout, width, height);
    calls = log.Calls();
  }
  // The texts drawn, blanks left out, in the order drawn.
  std::vector<std::string> Words() const
  {
    std::vector<std::string> words;
    for (const auto& call : calls) {
      if (call.op == "TextOutW" && call.text != " ") words.push_back(call.text);
    }
    return words;
  }
  // The texts drawn on each line (by the top of their line), blanks left out.
  std::vector<std::vector<std::string>> Lines() const
  {
    std::map<long long, std::vector<std::string>> lines;
    for (const auto& call : calls) {
      if (call.op == "TextOutW" && call.text != " ") lines[call.args[1]].push_back(call.text);
    }
    std::vector<std::vector<std::string>> out;
    for (auto& [top, words] : lines) out.push_back(std::move(words));
    return out;
  }
  // Columns [left, right) that hold the colour.
  std::pair<int, int> Columns(Pixel colour) const
  {
    int left = -1;
    int right = -1;
    for (int y = 0; y < pixels->Height(); ++y) {
      for (int x = 0; x < pixels->Width(); ++x) {
        if (pixels->Get(x, y) != colour) continue;
        if (left < 0 || x < left) left = x;
        right = std::max(right, x + 1);
      }
    }
    return {left, right};
  }

  PageLayout layout;
  std::shared_ptr<vetra::gdi::Bitmap32> pixels;
  std::vector<vetra::gdi::DrawCall> calls;
};

TEST(PageText, EntitiesAreDrawnAsTheCharactersTheyName)
{
  // A report server's footer and headings, and a picture's alternative text.
  const DrawnPage page(
      "<p>&copy; 2004 Vetra &laquo;보고서&raquo; 1&ndash;2 &mdash; &bull; 90&deg;C</p>"
      "<img src=\"missing.gif\" alt=\"&copy;&nbsp;Vetra\">");
  EXPECT_EQ(page.Words(), (std::vector<std::string>{"\u00A9", "2004", "Vetra", "\u00AB보고서\u00BB", "1\u20132", "\u2014",
                                                    "\u2022", "90\u00B0C", "\u00A9\u00A0Vetra"}));
  // Page text does not pass through the system's code page, which would have made question marks
  // of all but the degrees.
  for (const auto& call : page.calls) EXPECT_NE(call.op, "TextOut") << call.ToString();
}

TEST(PageText, TextIsMeasuredAsTheGlyphsDrawn)
{
  // Each sign four times in a blue box of its own: the box is as wide as the glyphs, which fill
  // it; four question marks would have made all the boxes one width.
  win::CDC measure;
  measure.CreateCompatibleDC(nullptr);
  for (const int size : {12, 16}) {
    win::CFont font;
    font.CreateFont(-size, 0, 0, 0, 400, 0, 0, 0, win::HANGUL_CHARSET, 0, 0, win::CLEARTYPE_QUALITY, 0,
                    vetra::Cp949("굴림").c_str());
    measure.SelectObject(&font);
    std::map<int, int> widths;  // how many signs have each width
    for (const char* sign : {"&copy;", "&laquo;", "&raquo;", "&ndash;", "&mdash;", "&bull;", "&deg;", "&nbsp;"}) {
      SCOPED_TRACE(std::string(sign) + " " + std::to_string(size));
      const std::string four = std::string(sign) + sign + sign + sign;
      const DrawnPage page("<div><span style=\"font-size:" + std::to_string(size) + "px;background:#0000FF\">" + four +
                           "</span></div>");
      const std::u16string drawn = vetra::Utf16(page.Words().empty() ? " " : page.Words()[0]);
      const auto [left, right] = page.Columns(kBlue);
      EXPECT_EQ(left, 0);
      EXPECT_EQ(right, measure.GetTextExtentW(drawn).cx);
      ++widths[right];
    }
    EXPECT_GE(widths.size(), 4u);
    measure.SelectStockObject(win::SYSTEM_FONT);
  }
}

TEST(PageText, ANoBreakSpaceIsABlankThatHoldsItsWordsTogether)
{
  // The empty cells of a report table, coloured: nothing is drawn in them.
  const DrawnPage table(
      "<table border=0 cellspacing=0 cellpadding=0><tr><td width=40 bgcolor=#336699>&nbsp;</td>"
      "<td width=40 bgcolor=#0000FF>&nbsp;&nbsp;</td><td>x</td></tr></table>");
  const Pixel cell = MakePixel(0x33, 0x66, 0x99);
  int rows = 0;
  while (rows < 200 && table.pixels->Get(0, rows) == cell) ++rows;
  EXPECT_GE(rows, 15);  // a line of the page's font
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < 80; ++x) ASSERT_EQ(table.pixels->Get(x, y), x < 40 ? cell : kBlue) << x << "," << y;
  }

  // As wide as a blank, and never where a line breaks.
  const auto held = DrawnPage("<span style=\"background:#0000FF\">a&nbsp;&nbsp;b</span>").Columns(kBlue);
  const auto spaced = DrawnPage("<span style=\"background:#0000FF;white-space:pre\">a  b</span>").Columns(kBlue);
  EXPECT_GT(held.second, 0);
  EXPECT_EQ(held, spaced);
  const struct {
    const char* body;
    std::vector<std::vector<std::string>> lines;
  } cases[] = {
      {"<div style=\"width:60px\">aaaa&nbsp;bbbb cc dd</div>", {{"aaaa\u00A0bbbb"}, {"cc", "dd"}}},
      {"<div style=\"width:60px\">aaaa bbbb cc dd</div>", {{"aaaa"}, {"bbbb", "cc"}, {"dd"}}},
      {"<table width=60><tr><td>1&nbsp;234&nbsp;567&nbsp;km</td></tr></table>", {{"1\u00A0234\u00A0567\u00A0km"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawnPage(c.body).Lines(), c.lines) << c.body;
}

}  // namespace
