/*
 * Checks the pieces a window of frames is built from: how a frameset's length list divides a
 * length, how a parsed page's framesets place frames and dividers, how a drag changes the lengths
 * a later layout uses, the window bounds on nesting and frame count, which pages a script may
 * reach, and how a page's byte allowance draws on its window's. The table tests print the failing
 * input with the expected mismatch, and the frameset tests work from pages parsed by the helper
 * below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/document/dom.h"
#include "platform/web/frames/frame_sizes.h"
#include "platform/web/frames/frameset.h"
#include "platform/web/loading/fetch.h"
#include "platform/web/loading/origin.h"

namespace {

using vetra::web::DivideFrameLengths;
using vetra::web::FrameRect;

// Fixed lengths are served first, then percentages of the total, then the rest by relative weight:
// for "100,25%,*" of 800, 100 is fixed, 25% is 200 and the star takes the remaining 500.
TEST(FrameSizes, TheLengthIsDividedAsTheFramesetAsks)
{
  const struct {
    const char* sizes;
    int total;
    std::vector<int> lengths;
  } cases[] = {
      {"150,*", 600, {150, 450}},
      {"20%,80%", 500, {100, 400}},
      {"100,25%,*", 800, {100, 200, 500}},
      {"*,2*", 300, {100, 200}},
      {"*,*,*", 100, {33, 34, 33}},            // the rounding spread, the whole filled
      {"100,0*", 400, {100, 300}},             // a weight of 0 still takes what is left
      {"400,400,*", 600, {300, 300, 0}},       // more than there is: scaled, the rest gets none
      {"100,100", 400, {200, 200}},            // less, with nothing relative: scaled to fill
      {"60%,60%", 100, {50, 50}},
      {"", 250, {250}},
      {" 50 , * ", 200, {50, 150}},            // blanks around the parts
      {"-30,*", 100, {0, 100}},                // a negative length counts as none
      {"abc,*", 100, {0, 100}},
      {"0,0", 90, {45, 45}},
      {"*", -5, {0}},
  };
  for (const auto& c : cases) EXPECT_EQ(DivideFrameLengths(c.sizes, c.total), c.lengths) << c.sizes << " of " << c.total;
}

// A page that does not parse is recorded as a test failure here.
vetra::web::Document Parse(const std::string& html)
{
  auto document = vetra::web::ParseHtml(html);
  EXPECT_TRUE(document.has_value());
  return std::move(*document);
}

TEST(Frameset, NestedFramesetsPlaceEachFrameWithTheBordersBetween)
{
  // Width 404 with border 4: the menu takes 100, the border 100..104, the nested frameset the
  // remaining 300; its rows split 304 less one border, so 50% is 150, then the border 150..154,
  // then the list 154..304.
  const auto page = Parse(
      "<html><head><title>T</title></head><frameset cols=\"100,*\" border=4>"
      "<frame src=menu.html name=menu noresize scrolling=no marginwidth=3>"
      "<frameset rows=\"50%,*\"><frame src=top.html name=top frameborder=0><frame src=list.html name=list></frameset>"
      "<noframes><body>no frames</body></noframes></frameset></html>");
  const vetra::web::Node* frameset = vetra::web::TopFrameset(page);
  ASSERT_NE(frameset, nullptr);
  const auto layout = vetra::web::LayOutFrameset(*frameset, {0, 0, 404, 304});
  ASSERT_EQ(layout.frames.size(), 3u);
  EXPECT_EQ(layout.frames[0].source, "menu.html");
  EXPECT_EQ(layout.frames[0].place, (FrameRect{0, 0, 100, 304}));
  EXPECT_TRUE(layout.frames[0].noResize);
  EXPECT_EQ(layout.frames[0].scrolling, vetra::web::FrameScrolling::no);
  EXPECT_EQ(layout.frames[0].marginWidth, 3);
  EXPECT_EQ(layout.frames[1].name, "top");
  EXPECT_EQ(layout.frames[1].place, (FrameRect{104, 0, 404, 150}));
  EXPECT_FALSE(layout.frames[1].border);
  EXPECT_EQ(layout.frames[2].place, (FrameRect{104, 154, 404, 304}));
  EXPECT_TRUE(layout.frames[2].border);
  ASSERT_EQ(layout.dividers.size(), 2u);
  EXPECT_TRUE(layout.dividers[0].vertical);
  EXPECT_FALSE(layout.dividers[0].resizable);  // beside the noresize menu
  EXPECT_EQ(layout.dividers[0].place, (FrameRect{100, 0, 104, 304}));
  EXPECT_FALSE(layout.dividers[1].vertical);
  EXPECT_TRUE(layout.dividers[1].resizable);
  EXPECT_EQ(layout.dividers[1].place, (FrameRect{104, 150, 404, 154}));
  EXPECT_FALSE(layout.leftOut);

  // A frameset inside a body is not the page's frameset.
  EXPECT_EQ(vetra::web::TopFrameset(Parse("<body><frameset><frame src=a.html></frameset></body>")), nullptr);
}

TEST(Frameset, AFramesetWithoutBordersAndADraggedDivider)
{
  // With frameborder=no no border is taken from the length, so the two stars split 100 into 50 and
  // 50 with no divider.
  const auto page = Parse("<frameset rows=\"*,*\" frameborder=no><frame src=a.html><frame src=b.html></frameset>");
  const vetra::web::Node* frameset = vetra::web::TopFrameset(page);
  ASSERT_NE(frameset, nullptr);
  auto layout = vetra::web::LayOutFrameset(*frameset, {0, 0, 200, 100});
  ASSERT_EQ(layout.frames.size(), 2u);
  EXPECT_EQ(layout.frames[1].place, (FrameRect{0, 50, 200, 100}));
  EXPECT_TRUE(layout.dividers.empty());

  vetra::web::FramesetDrags drags;
  // Dragging divider 0 by 30 moves 30 pixels from the second part to the first; by -90 the first
  // would go below 0, so it stops at 0 and the second gets all 100.
  drags.rows[frameset] = vetra::web::DragDivider({50, 50}, 0, 30);
  EXPECT_EQ(drags.rows[frameset], (std::vector<int>{80, 20}));
  EXPECT_EQ(vetra::web::DragDivider({50, 50}, 0, -90), (std::vector<int>{0, 100}));
  // Lengths given in the drags for this frameset are laid out instead of its own rows, so the
  // second frame now starts at 80.
  layout = vetra::web::LayOutFrameset(*frameset, {0, 0, 200, 100}, vetra::web::kMaxWindowDocuments, drags);
  EXPECT_EQ(layout.frames[1].place, (FrameRect{0, 80, 200, 100}));
}

TEST(Frameset, FramesPastTheWindowsBoundsAreLeftOut)
{
  // Framesets nested past the bound, and more frames than a window shows.
  std::string deep;
  // Each level holds a frame and a deeper frameset, 20 levels down; only as many frames as
  // kMaxFrameDepth allows are laid out and the rest are reported left out.
  for (int i = 0; i < 20; ++i) deep += "<frameset rows=\"*,*\"><frame src=a.html>";
  deep += "<frame src=last.html>";
  for (int i = 0; i < 20; ++i) deep += "</frameset>";
  const auto deepPage = Parse(deep);
  auto layout = vetra::web::LayOutFrameset(*vetra::web::TopFrameset(deepPage), {0, 0, 800, 600});
  EXPECT_EQ(layout.frames.size(), static_cast<std::size_t>(vetra::web::kMaxFrameDepth));
  EXPECT_TRUE(layout.leftOut);


  std::string wide = "<frameset cols=\"";
  for (int i = 0; i < 200; ++i) wide += "*,";
  wide += "\">";
  for (int i = 0; i < 200; ++i) wide += "<frame src=a.html>";
  const auto widePage = Parse(wide + "</frameset>");
  // Passing 10 as the frame bound keeps the first 10 of 200 columns and marks the rest left out.
  layout = vetra::web::LayOutFrameset(*vetra::web::TopFrameset(widePage), {0, 0, 800, 600}, 10);
  EXPECT_EQ(layout.frames.size(), 10u);
  EXPECT_TRUE(layout.leftOut);
}

// Scheme, host and port must match; the host is compared without case and an http address without
// a port counts as port 80, so the first case may. Local paths and file addresses reach each
// other, and a blank frame is always reachable.
TEST(FrameOrigin, AScriptReachesPagesOfItsOwnSchemeHostAndPort)
{
  const struct {
    const char* from;
    const char* to;
    bool may;
  } cases[] = {
      {"http://server/a/menu.html", "http://SERVER:80/b/list.asp?x=1", true},
      {"http://server/menu.html", "http://server:8080/list.html", false},
      {"http://server/menu.html", "https://server/list.html", false},
      {"http://server/menu.html", "http://other/list.html", false},
      {"http://server/menu.html", "C:\\Vetra\\page.html", false},
      {"C:\\Vetra\\menu.html", "file:///tmp/list.html", true},  // local pages reach local frames
      {"C:\\Vetra\\menu.html", "http://server/list.html", false},
      {"http://server/menu.html", "", true},  // a blank frame
  };
  for (const auto& c : cases) EXPECT_EQ(vetra::web::MayScript(c.from, c.to), c.may) << c.from << " -> " << c.to;
}

// Window 100, each page 80: menu takes 60 (40 left in the window), so list's 41 fails on the
// window though within its own, and 40 empties the window. The 10 given back and menu's 60 freed
// on destruction leave 70; list then holds 30, so 50 more reaches its own 80 and one more byte
// fails.
TEST(FrameAllowance, EachPageHasItsOwnAndTheWindowsPagesTogetherTheWindows)
{
  auto window = std::make_shared<vetra::web::ByteAllowance>(100);
  auto menu = std::make_unique<vetra::web::ByteAllowance>(80, window);
  vetra::web::ByteAllowance list(80, window);
  EXPECT_FALSE(menu->Take(81));  // past its own
  EXPECT_TRUE(menu->Take(60));
  EXPECT_FALSE(list.Take(41));  // within its own, past the window's
  EXPECT_TRUE(list.Take(40));
  EXPECT_EQ(window->Left(), 0u);
  list.GiveBack(10);  // a transfer that failed
  EXPECT_EQ(window->Left(), 10u);
  menu.reset();  // its page is left: what it held is the window's again
  EXPECT_EQ(window->Left(), 70u);
  EXPECT_TRUE(list.Take(50));
  EXPECT_FALSE(list.Take(1));
}

}  // namespace
