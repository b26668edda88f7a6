// The pointer of the desktop over a report's page: a menu row lights under it by the page's :hover
// rule and goes dark as it leaves, and a click on an area of an image map follows that area's link.

#include <gtest/gtest.h>

#include <string>

#include "common/image/tests/picture_writers.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/testing/x_input.h"
#include "platform/base/text.h"
#include "platform/ui/frame.h"
#include "platform/ui/paint.h"
#include "platform/web/document/dom_edit.h"
#include "platform/web/html_view.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/tests/screen/page_on_screen.h"

namespace {

using win::CPoint;
using win::CRect;

// Fixture that shows the page in a 400 by 300 popup frame and turns points of its elements into
// screen points, so that real pointer moves and clicks can be sent through X.
class PointerOnScreen : public vetra::web::testing::PageOnScreen {
protected:
  PointerOnScreen() : PageOnScreen("Pointer page", CRect(0, 0, 400, 300)) {}

  // A point of the page's element `id` (dx, dy from its top left) on the screen.
  CPoint OnScreen(const char* id, int dx, int dy)
  {
    const vetra::web::Node* node = view.PageHost()->Page().FindById(id);
    // When the element is missing or has no box in the layout, the point falls back to a
    // default-constructed point before conversion, so the caller still gets a screen point, just
    // not one on the element.
    const auto box = node != nullptr ? view.Layout().ElementBox(vetra::web::ElementPath(*node)) : std::nullopt;
    CPoint at = box ? CPoint(box->left + dx, box->top + dy) : CPoint();
    view.ClientToScreen(&at);
    return at;
  }
  // True when xdotool ran, which does not prove the pointer has arrived; callers poll the pixels
  // afterwards.
  bool MoveTo(CPoint at) { return vetra::testing::Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y)}).has_value(); }
  vetra::gdi::Pixel PixelAt(CPoint screen)
  {
    CPoint at = screen;
    view.ScreenToClient(&at);
    // Paints every pending window first, so the pixel read shows the current hover state and not
    // an earlier paint.
    win::detail::PaintAll();
    return win::detail::TopLevelSurface(frame.m_hWnd)->Get(at.x, at.y);
  }
};

TEST_F(PointerOnScreen, AMenuRowLightsUnderThePointerAndAMapsAreaIsClicked)
{
  vetra::web::testing::LoopbackServer server;
  server.Serve("/map.gif", {200, "image/bmp", vetra::image::testing::SolidBmpFile(200, 60, {0, 128, 0})});
  server.Serve("/stock", {200, "text/html", "<title>Stock</title>"});
  server.Serve("/page.html", {200, "text/html", R"PAGE(<html><head><title>Menu</title><style>
tr.menu:hover td { background-color: #ff0000 }
</style></head><body topmargin=0 leftmargin=0>
<table width=200 cellpadding=0 cellspacing=0 border=0>
<tr class=menu><td id=sales style="height:20px">&nbsp;Sales</td></tr>
<tr class=menu><td id=stock style="height:20px">&nbsp;Stock</td></tr>
</table>
<img id=pic src=map.gif width=200 height=60 border=0 usemap="#menu"><map name=menu>
<area shape=rect coords="0,0,100,60" href="sales" alt="Sales"><area shape=circle coords="150,30,25" href="stock" alt="Stock">
</map></body></html>)PAGE"});
  view.Navigate2(server.Url("/page.html"));
  // OnScreen needs element boxes, so the test waits until loading has ended and the layout has a
  // height.
  ASSERT_TRUE(RunUntil([&] { return !view.PageHost()->Loading() && view.PageHost()->Title() == "Menu" && view.Layout().Height() > 0; }));
  const auto red = vetra::gdi::MakePixel(255, 0, 0);
  // Each cell is 200 wide and 20 high: (150, 10) is inside the cell but past its short text, where
  // the red background shows plainly.
  const CPoint sales = OnScreen("sales", 150, 10), stock = OnScreen("stock", 150, 10);
  ASSERT_TRUE(MoveTo(sales));
  EXPECT_TRUE(RunUntil([&] { return PixelAt(sales) == red; }));
  ASSERT_TRUE(MoveTo(stock));
  // Checking sales again proves the :hover rule is undone once the pointer leaves its row.
  EXPECT_TRUE(RunUntil([&] { return PixelAt(stock) == red && PixelAt(sales) != red; }));
  // (150, 30) is the centre of the circle area (150,30 radius 25) and outside the rect area (x 0
  // to 100), so only the stock link may be followed.
  const CPoint area = OnScreen("pic", 150, 30);
  ASSERT_TRUE(vetra::testing::XClickAt(area.x, area.y));
  EXPECT_TRUE(RunUntil([&] { return view.PageHost()->Title() == "Stock"; })) << view.PageHost()->Title();
  EXPECT_EQ(server.Requests("/stock"), 1u);
  EXPECT_EQ(server.Requests("/sales"), 0u);
}

}  // namespace
