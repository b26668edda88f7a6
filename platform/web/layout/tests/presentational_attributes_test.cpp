// Pages as a report server wrote them for the browser of their time, in quirks mode: what their
// presentational attributes do to the drawn page.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/gdi/bitmap32.h"
#include "platform/web/document/dom.h"
#include "platform/web/document/dom_edit.h"
#include "platform/web/layout/page_layout.h"
#include "platform/web/tests/painted_layout.h"

namespace {

using vetra::gdi::MakePixel;
using vetra::web::PageLayout;
using win::CRect;

constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 700;

// A page laid out in a view of the page viewer's size, with its elements found by id.
class LaidOutPage {
public:
  explicit LaidOutPage(const std::string& page) : m_document(vetra::web::ParseHtml(page))
  {
    m_layout.SetPage(page);
    m_layout.Layout(kViewWidth, kViewHeight);
  }
  // The box of the element of this id inside its padding (as the layout places its content).
  CRect Box(const std::string& id) const
  {
    const vetra::web::Node* element = m_document ? m_document->FindById(id) : nullptr;
    if (element == nullptr) return {};
    return m_layout.ElementBox(vetra::web::ElementPath(*element)).value_or(CRect());
  }
  // The id of the element at a point, or of the nearest element around it that has one.
  std::string IdAt(win::POINT point) const
  {
    const auto path = m_layout.ElementPathAt(point);
    if (!path || !m_document) return {};
    std::string found;
    const vetra::web::Node* node = m_document->FindFirst("html");
    for (std::size_t index : *path) {
      std::size_t at = 0;
      const vetra::web::Node* next = nullptr;
      for (const auto& child : node->children) {
        if (child->type != vetra::web::Node::Type::Element) continue;
        if (at++ == index) next = child.get();
      }
      if (next == nullptr) break;
      node = next;
      if (const std::string* id = node->Attribute("id")) found = *id;
    }
    return found;
  }
  vetra::gdi::Pixel Pixel(int x, int y) const
  {
    if (!m_pixels) m_pixels = vetra::web::testing::PaintedOnWhite(m_layout, kViewWidth, kViewHeight);
    return m_pixels->Get(x, y);
  }

private:
  std::optional<vetra::web::Document> m_document;
  PageLayout m_layout;
  mutable std::shared_ptr<vetra::gdi::Bitmap32> m_pixels;
};

std::string Page(const std::string& body, const std::string& head = {})
{
  return "<html><head><title>Report</title>" + head + "</head><body topmargin=0 leftmargin=0 marginwidth=0 marginheight=0>\n" + body +
         "\n</body></html>";
}

// Sizes of tables, rows and cells: what the layout places, against what that browser placed.
TEST(PresentationalAttributes, SizeTablesRowsAndCells)
{
  enum class Sized { both, height, width };
  const std::string small = "<style>td { font-size: 12px }</style>";
  const struct {
    const char* name;
    std::string page;
    const char* id;
    CRect box;  // inside the element's padding
    Sized sized = Sized::both;
  } cases[] = {
      {"a row's HEIGHT",
       Page("<table cellspacing=0 cellpadding=0 border=0 width=200><tr height=20><td>one</td></tr>"
            "<tr height=20><td id=c>two</td></tr></table>", small),
       "c", CRect(0, 20, 200, 40)},
      {"a cell's HEIGHT is its box's, padding and border included",
       Page("<table border=1 cellspacing=0 cellpadding=5><tr><td id=c height=40>x</td></tr></table>", small),
       "c", CRect(7, 7, 15, 35), Sized::height},
      {"a cell's HEIGHT is its row's: the other cells of the row are as high",
       Page("<table cellspacing=0 cellpadding=0><tr><td width=20 height=30>a</td><td id=c>b</td></tr></table>", small),
       "c", CRect(20, 0, 27, 30), Sized::height},
      {"content higher than the HEIGHT makes the row higher",
       Page("<table cellspacing=0 cellpadding=0><tr><td id=c height=5><div style=\"height:15px\"></div>"
            "<div style=\"height:15px\"></div></td></tr></table>"),
       "c", CRect(0, 0, 0, 30)},
      {"a table's HEIGHT goes to the rows that have none",
       Page("<table cellspacing=2 cellpadding=0 border=0 height=100><tr><td id=c>x</td></tr><tr><td height=20>y</td></tr>"
            "</table>", small),
       "c", CRect(2, 2, 9, 76), Sized::height},
      {"HEIGHT=100% is the view's height",
       Page("<table id=t height=\"100%\" width=\"100%\" border=0 cellpadding=0 cellspacing=0><tr><td height=20>a</td></tr>"
            "<tr><td>b</td></tr></table>"),
       "t", CRect(0, 0, kViewWidth, kViewHeight), Sized::height},
      {"HEIGHT=100% is the view's height less the body's margins",
       "<html><body><table id=t height=\"100%\" cellpadding=0 cellspacing=0><tr><td>a</td></tr></table></body></html>",
       "t", CRect(8, 8, 8 + 8, kViewHeight - 8), Sized::height},
      {"a percentage counts from past containers of no height",
       Page("<div><div><table id=t height=\"50%\" cellpadding=0 cellspacing=0><tr><td>a</td></tr></table></div></div>"),
       "t", CRect(0, 0, 8, kViewHeight / 2), Sized::height},
      {"a percentage counts from the table's height",
       Page("<table height=200 cellpadding=0 cellspacing=0><tr><td id=c height=\"25%\">a</td></tr><tr><td>b</td></tr>"
            "</table>"),
       "c", CRect(0, 0, 8, 50), Sized::height},
      {"a cell's WIDTH",
       Page("<table cellspacing=0 cellpadding=0 width=300><tr><td id=c width=120>a</td><td>b</td></tr></table>"),
       "c", CRect(0, 0, 120, 17), Sized::width},
      {"a TABLE's WIDTH in percent",
       Page("<table id=t width=\"50%\" cellspacing=0><tr><td>a</td></tr></table>"), "t", CRect(0, 0, kViewWidth / 2, 19), Sized::width},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CRect box = LaidOutPage(c.page).Box(c.id);
    EXPECT_EQ(box.TopLeft(), c.box.TopLeft());
    // Where the text's width decides a side, the attribute's side alone counts.
    if (c.sized != Sized::width) {
      EXPECT_EQ(box.Height(), c.box.Height());
    }
    if (c.sized != Sized::height) {
      EXPECT_EQ(box.Width(), c.box.Width());
    }
  }
}

// A click a page places by its cells' sizes lands in the row it meant: rows of HEIGHT=20.
TEST(PresentationalAttributes, AClickPlacedByRowHeightsIsInThatRow)
{
  std::string rows;
  for (int row = 1; row <= 6; ++row) {
    const std::string n = std::to_string(row);
    rows += "<tr id=r" + n + " height=20 onclick=\"pick(" + n + ")\"><td>&nbsp;" + n + "</td><td>Car " + n + ".OSC</td></tr>";
  }
  const LaidOutPage page(Page("<table width=400 border=0 cellspacing=0 cellpadding=0>" + rows + "</table>"));
  for (int row = 1; row <= 6; ++row) {
    const int y = (row - 1) * 20 + 17;  // low in the row, where the next row began when rows were as high as their text
    EXPECT_EQ(page.IdAt({100, y}), "r" + std::to_string(row)) << "at y " << y;
  }
}

// What the attributes draw: colours of pixels at the places they give.
TEST(PresentationalAttributes, DrawBordersRulesAndBackgroundsAsThatBrowserDid)
{
  const auto blue = MakePixel(0, 0, 0xFF);
  const auto red = MakePixel(0xFF, 0, 0);
  const auto grey = MakePixel(0x80, 0x80, 0x80);
  const auto white = MakePixel(0xFF, 0xFF, 0xFF);
  const struct {
    const char* name;
    std::string body;
    win::POINT at;
    vetra::gdi::Pixel color;
  } cases[] = {
      {"BORDERCOLOR colours the table's frame", "<table border=2 bordercolor=#0000FF cellspacing=4><tr><td>a</td></tr></table>",
       {0, 5}, blue},
      {"BORDERCOLOR colours its cells' borders", "<table border=2 bordercolor=#0000FF cellspacing=4><tr><td>a</td></tr></table>",
       {6, 8}, blue},
      {"BORDERCOLORDARK colours the cells' upper left", "<table border=1 bordercolordark=#FF0000 bordercolorlight=#0000FF "
       "cellspacing=4><tr><td>a</td></tr></table>", {5, 10}, red},
      {"BORDERCOLORLIGHT colours the table's upper left", "<table border=1 bordercolordark=#FF0000 bordercolorlight=#0000FF "
       "cellspacing=4><tr><td>a</td></tr></table>", {0, 10}, blue},
      {"BORDERCOLOR without '#'", "<table border=1 bordercolor=0000FF><tr><td>a</td></tr></table>", {0, 5}, blue},
      {"HR COLOR and SIZE: a solid bar", "<hr color=#FF0000 size=6 width=100 align=left style=\"margin:0\">", {50, 3}, red},
      {"HR SIZE is its whole height", "<hr color=#FF0000 size=6 width=100 align=left style=\"margin:0\">", {50, 6}, white},
      {"HR NOSHADE: solid grey", "<hr noshade size=6 width=100 align=left style=\"margin:0\">", {50, 3}, grey},
      {"HR WIDTH and ALIGN=right", "<hr color=#FF0000 size=4 width=100 align=right style=\"margin-top:0\">",
       {kViewWidth - 50, 2}, red},
      {"HR WIDTH: the rest is bare", "<hr color=#FF0000 size=4 width=100 align=right style=\"margin-top:0\">", {50, 2}, white},
      {"HR centred by default", "<hr color=#FF0000 size=4 width=100 style=\"margin-top:0\">", {kViewWidth / 2, 2}, red},
      {"TD BGCOLOR without '#'", "<table cellspacing=0><tr><td bgcolor=FF0000 width=50 height=30>&nbsp;</td></tr></table>",
       {25, 15}, red},
      {"TR BGCOLOR", "<table cellspacing=0><tr bgcolor=#0000FF><td width=50 height=30>&nbsp;</td></tr></table>", {25, 15}, blue},
      {"a table's BGCOLOR", "<table bgcolor=#FF0000 width=60 height=30 cellspacing=0><tr><td>&nbsp;</td></tr></table>",
       {55, 25}, red},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LaidOutPage page(Page(c.body));
    EXPECT_EQ(page.Pixel(c.at.x, c.at.y), c.color);
  }
}

// Where the attributes place things: tables by ALIGN and CENTER, pictures by ALIGN, HSPACE and
// VSPACE, lines below floating pictures by BR CLEAR, text kept on one line by NOWRAP.
TEST(PresentationalAttributes, PlaceTablesPicturesAndLines)
{
  const auto centred = [](const CRect& box) { return std::abs((box.left + box.right) / 2 - kViewWidth / 2) <= 2; };
  {
    SCOPED_TRACE("a table inside CENTER, and its cells' text left as in any table");
    const LaidOutPage page(Page("<center><table id=t width=200 border=1><tr><td id=c>left</td></tr></table></center>"));
    EXPECT_TRUE(centred(page.Box("t"))) << page.Box("t").left;
    EXPECT_LT(page.Box("c").left, page.Box("t").left + 10);
  }
  for (const char* around : {"<div align=center>", "<p align=center>", "<table width=100%><tr><td align=center>"}) {
    SCOPED_TRACE(around);
    const LaidOutPage page(Page(std::string(around) + "<table id=t width=200><tr><td>x</td></tr></table>"));
    EXPECT_TRUE(centred(page.Box("t"))) << page.Box("t").left;
  }
  {
    SCOPED_TRACE("a table of ALIGN=right");
    const LaidOutPage page(Page("<table id=t width=200 align=right cellspacing=0><tr><td>x</td></tr></table>"));
    EXPECT_EQ(page.Box("t").right, kViewWidth);
  }
  {
    SCOPED_TRACE("IMG ALIGN=left with HSPACE and VSPACE: the text beside it, BR CLEAR below it");
    const LaidOutPage page(Page("<div><img id=i width=40 height=30 align=left hspace=10 vspace=5>"
                                "<span id=beside>beside</span><br clear=all><div id=below>below</div></div>"));
    EXPECT_EQ(page.Box("i"), CRect(10, 5, 50, 35));
    EXPECT_EQ(page.Box("below").top, 40);
  }
  {
    SCOPED_TRACE("IMG ALIGN=right");
    const LaidOutPage page(Page("<div><img id=i width=40 height=30 align=right hspace=4>text</div>"));
    EXPECT_EQ(page.Box("i").right, kViewWidth - 4);
  }
  {
    SCOPED_TRACE("NOWRAP keeps a cell's text on one line");
    const LaidOutPage wrapped(Page("<table width=60 cellpadding=0><tr><td id=c>several words on a line</td></tr></table>"));
    const LaidOutPage kept(Page("<table width=60 cellpadding=0><tr><td id=c nowrap>several words on a line</td></tr></table>"));
    EXPECT_GT(wrapped.Box("c").Height(), 2 * kept.Box("c").Height() - 2);
    EXPECT_GT(kept.Box("c").Width(), 100);
  }
}

// FONT SIZE 1-7 drew 10, 13, 16, 18, 24, 32 and 48 pixels; relative sizes count from BASEFONT.
TEST(PresentationalAttributes, FontSizesAsThatBrowserDrewThem)
{
  const auto lineOf = [](const std::string& body, const std::string& before = {}) {
    const LaidOutPage page(Page(before + "<div id=d style=\"font-size:1px\">" + body + "</div>"));
    return page.Box("d").Height();
  };
  const int one = lineOf("<font size=1>Xg</font>");
  const int three = lineOf("<font size=3>Xg</font>");
  const int six = lineOf("<font size=6>Xg</font>");
  const int seven = lineOf("<font size=7>Xg</font>");
  EXPECT_GE(one, 10);
  EXPECT_LT(one, 13);
  EXPECT_GE(three, 16);
  EXPECT_GE(six, 32);
  EXPECT_LT(six, 40);
  EXPECT_GE(seven, 48);
  EXPECT_EQ(lineOf("<font size=+4>Xg</font>"), seven);
  EXPECT_EQ(lineOf("<font size=9>Xg</font>"), seven);
  {
    const LaidOutPage page("<html><body><basefont size=1><font size=+2>Xg</font><div id=d>Xg</div></body></html>");
    EXPECT_EQ(page.Box("d").Height(), one);  // the BASEFONT's size is the body's
  }
  EXPECT_EQ(lineOf("<font size=-2>Xg</font>", "<basefont size=5>"), three);
}

// A table starts its text afresh, as that browser's tables did in quirks mode: the size, weight
// and style of the text around it (a FONT around the table, a DIV's size) do not reach its cells,
// while the page's own style for tables does.
TEST(PresentationalAttributes, ATableStartsItsTextAfresh)
{
  const int medium = LaidOutPage(Page("<div id=d>Xg</div>")).Box("d").Height();
  const std::string table = "<table cellspacing=0 cellpadding=0><tr><td id=c>Xg</td></tr></table>";
  const struct {
    const char* name;
    std::string page;
  } cases[] = {
      {"inside a FONT", "<font size=7>" + table + "</font>"},
      {"inside a large DIV", "<div style=\"font-size:40px\">" + table + "</div>"},
      {"inside bold italic text", "<b><i><div style=\"font-size:40px\">" + table + "</div></i></b>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LaidOutPage(Page(c.page)).Box("c").Height(), medium) << c.name;
  }
  EXPECT_GT(LaidOutPage(Page("<style>table { font-size: 40px }</style>" + table)).Box("c").Height(), medium);
  EXPECT_GT(LaidOutPage(Page("<table cellspacing=0 cellpadding=0><tr><td id=c><font size=7>Xg</font></td></tr></table>"))
                .Box("c")
                .Height(),
            medium);
}

// The page's own style is stronger than what its attributes say.
TEST(PresentationalAttributes, YieldToThePagesOwnStyle)
{
  const LaidOutPage page(Page("<table cellspacing=0 cellpadding=0><tr height=20><td id=c style=\"height:50px\">x</td></tr>"
                              "</table><table id=t width=300 style=\"width:100px\" cellspacing=0><tr><td>x</td></tr></table>"));
  EXPECT_EQ(page.Box("c").Height(), 50);
  EXPECT_EQ(page.Box("t").Width(), 100);
}

}  // namespace
