// The pointer on a report server's pages: mouse events go to the element under the pointer and up
// through its ancestors to the document, with the event object set for each handler; cancelled,
// what the click does by default (a link, an image button) does not happen; :hover follows the
// pointer; image maps' areas are links with handlers of their own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/image/tests/picture_writers.h"
#include "platform/base/text.h"
#include "platform/ui/cursor.h"
#include "platform/ui/paint.h"
#include "platform/ui/testing.h"
#include "platform/web/document/dom_edit.h"
#include "platform/web/html_view.h"
#include "platform/web/tests/html_view_fixture.h"
#include "platform/web/tests/loopback_server.h"

namespace {

using vetra::image::testing::SolidBmpFile;
using win::CPoint;
using win::CRect;

class MouseEventsTest : public vetra::web::testing::HtmlViewFixture {
protected:
  // The box of the page's element `id` in the view.
  CRect Box(const char* id)
  {
    const vetra::web::Node* node = view.PageHost()->Page().FindById(id);
    if (node == nullptr) return {};
    const auto box = view.Layout().ElementBox(vetra::web::ElementPath(*node));
    return box ? *box : CRect();
  }
  CPoint Inside(const char* id, int dx = 3, int dy = 3)
  {
    const CRect r = Box(id);
    return {r.left + dx, r.top + dy};
  }
  std::string Title() { return vetra::Utf8(view.PageHost()->Title()); }
  // Lets the window run until `done`, on the virtual clock, for what the loopback server answers.
  template <class Condition>
  bool RunUntil(Condition done)
  {
    for (int turn = 0; turn < 1000 && !done(); ++turn) vetra::ui::AdvanceClock(10);
    vetra::ui::Pump();
    return done();
  }
  bool RunUntilLoaded()
  {
    return RunUntil([&] { return !view.PageHost()->Loading() && !view.PageHost()->ChangesWaiting(); });
  }
};

// A report's menu: rows that light up under the pointer, a GIF button in a link, a table that hears
// the clicks in its cells, and the document's own handlers, as that browser delivered them.
TEST_F(MouseEventsTest, EventsGoToTheElementUnderThePointerAndUpThroughItsAncestors)
{
  drive.WriteFile("btn.gif", SolidBmpFile(60, 20, {0, 0, 255}));
  drive.WriteFile("menu.html", R"PAGE(<html><head><title>Menu</title>
<script language="JavaScript">
var seen = [];
function note(s) { seen.push(s); document.title = seen.join('|'); }
function lit(row, on) { row.bgColor = on ? '#ff0000' : '#ffffff'; note((on ? 'over ' : 'out ') + row.id); }
document.onclick = function () { note('doc ' + window.event.srcElement.id + ' ' + event.button); };
document.onmousedown = function () { note('down ' + event.srcElement.id + ' ' + event.button); };
document.onmouseup = function () { note('up ' + event.button); };
document.ondblclick = function () { note('dbl ' + event.srcElement.id); };
</script></head>
<body topmargin=0 leftmargin=0>
<table id=menu width=200 cellpadding=0 cellspacing=0 border=0 onclick="note('table ' + event.srcElement.id + ' ' + event.clientY)">
<tr id=r1 bgcolor="#ffffff" onmouseover="lit(this, true)" onmouseout="lit(this, false)"><td id=c1 style="height:20px">&nbsp;Sales</td></tr>
<tr id=r2 bgcolor="#ffffff" onmouseover="lit(this, true)" onmouseout="lit(this, false)"><td id=c2 style="height:20px">&nbsp;Stock</td></tr>
<tr><td id=quiet style="height:20px" onclick="note('quiet'); event.cancelBubble = true">&nbsp;Quiet</td></tr>
</table>
<div style="height:30px"><a id=btn href="javascript:note('followed')" onmouseover="note('over a ' + event.srcElement.id + ' from ' + (event.fromElement ? event.fromElement.id : 'none'))"
 onmouseout="note('out a to ' + event.toElement.id)"><img id=gif src=btn.gif width=60 height=20 border=0></a></div>
<div id=rest style="height:30px">&nbsp;</div>
</body></html>)PAGE");
  view.Navigate2((drive / "menu.html").string());
  const auto pixel = [&](CPoint at) {
    vetra::ui::Pump();
    win::detail::PaintAll();
    return win::detail::TopLevelSurface(frame.m_hWnd)->Get(at.x, at.y);
  };
  const auto red = vetra::gdi::MakePixel(255, 0, 0);
  const auto white = vetra::gdi::MakePixel(255, 255, 255);
  const CPoint blank = Inside("c1", 150, 10);  // in the row, past its text
  ASSERT_EQ(pixel(blank), white);

  const auto step = [&](auto action) {
    view.PageHost()->RunScriptAddress("javascript:seen = []; document.title = ''");
    action();
    return Title();
  };
  EXPECT_EQ(step([&] { vetra::ui::MoveMouse(view, blank); }), "over r1");
  EXPECT_EQ(pixel(blank), red);
  EXPECT_EQ(step([&] { vetra::ui::MoveMouse(view, Inside("c2", 150, 10)); }), "out r1|over r2");
  EXPECT_EQ(pixel(blank), white);
  EXPECT_EQ(pixel(Inside("c2", 150, 10)), red);
  const CPoint cell = Inside("c2", 150, 10);
  EXPECT_EQ(step([&] { vetra::ui::ClickAlone(view, cell); }),
            "down c2 1|up 1|table c2 " + std::to_string(cell.y) + "|doc c2 0");
  EXPECT_EQ(step([&] { vetra::ui::ClickAlone(view, Inside("quiet")); }), "out r2|down quiet 1|up 1|quiet");
  // The link hears the pointer over its picture, and where it came from and goes to.
  EXPECT_EQ(step([&] { vetra::ui::MoveMouse(view, Inside("gif")); }), "over a gif from quiet");
  EXPECT_EQ(step([&] { vetra::ui::MoveMouse(view, Inside("rest")); }), "out a to rest");
  // A double click: one mousedown, then the second press's mouseup and dblclick in place of a click.
  EXPECT_EQ(step([&] {
              vetra::ui::AdvanceClock(1000);
              vetra::ui::Click(view, Inside("rest"));
              vetra::ui::Click(view, Inside("rest"));
            }),
            "down rest 1|up 1|doc rest 0|up 1|dbl rest");
  // The right button: its press and release, no click.
  EXPECT_EQ(step([&] { vetra::ui::Click(view, Inside("c1", 150, 10), 1); }), "over r1|down c1 2|up 2");
}

// What a click does by default (a link followed, an image button's form sent) is not done when
// a handler on the way up says no (return false, returnValue = false); the server sees only the
// requests of the clicks let go.
TEST_F(MouseEventsTest, ACancelledClickFollowsNoLinkAndSendsNoForm)
{
  vetra::web::testing::LoopbackServer server;
  server.Serve("/go.gif", {200, "image/bmp", SolidBmpFile(60, 20, {0, 0, 255})});
  server.Serve("/report", {200, "text/html", "<title>Report</title>"});
  server.Serve("/find", {200, "text/html", "<title>Found</title>"});
  server.Serve("/page.html", {200, "text/html", R"PAGE(<html><head><title>Page</title></head>
<body topmargin=0 leftmargin=0><form action="find" method=get>
<div id=one style="height:30px" onclick="return confirmed"><a href="report"><img id=link src=go.gif width=60 height=20 border=0></a></div>
<div style="height:30px"><input id=image type=image name=go src=go.gif onclick="event.returnValue = confirmed"></div>
</form></body></html>)PAGE"});
  view.Navigate2(server.Url("/page.html"));
  ASSERT_TRUE(RunUntilLoaded());
  for (const char* id : {"link", "image"}) {
    view.PageHost()->RunScriptAddress("javascript:confirmed = false");
    vetra::ui::ClickAlone(view, Inside(id));
    vetra::ui::Pump();
  }
  EXPECT_EQ(server.Requests("/report"), 0u);
  EXPECT_EQ(server.Requests("/find"), 0u);
  EXPECT_EQ(Title(), "Page");
  view.PageHost()->RunScriptAddress("javascript:confirmed = true");
  vetra::ui::ClickAlone(view, Inside("image", 5, 7));
  ASSERT_TRUE(RunUntil([&] { return Title() == "Found"; })) << Title();
  EXPECT_NE(server.LastRequest("/find").find("GET /find?go.x=5&go.y=7 "), std::string::npos) << server.LastRequest("/find");
  view.GoBack();
  ASSERT_TRUE(RunUntilLoaded());
  view.PageHost()->RunScriptAddress("javascript:confirmed = true");
  vetra::ui::ClickAlone(view, Inside("link"));
  ASSERT_TRUE(RunUntil([&] { return Title() == "Report"; })) << Title();
  EXPECT_EQ(server.Requests("/report"), 1u);
}

// A GIF cut into the areas of its map: each area is a link of its own (its address, its window),
// with the hand over it and its own handlers, which hear the pointer first and may keep the link
// from being followed; an area without an address, or with NOHREF, is no link.
TEST_F(MouseEventsTest, AnImageMapsAreasAreLinksWithHandlersOfTheirOwn)
{
  vetra::web::testing::LoopbackServer server;
  server.Serve("/map.gif", {200, "image/bmp", SolidBmpFile(200, 100, {0, 128, 0})});
  for (const char* path : {"/sales", "/stock", "/trend", "/help"}) server.Serve(path, {200, "text/html", "<title>Done</title>"});
  server.Serve("/page.html", {200, "text/html", R"PAGE(<html><head><title>Map</title>
<script>var seen = []; function note(s) { seen.push(s); document.title = seen.join('|'); }</script></head>
<body topmargin=0 leftmargin=0 onclick="note('body ' + event.srcElement.tagName)">
<img id=pic src=map.gif width=200 height=100 border=0 usemap="#Menu">
<map name=menu onmouseover="note('over ' + event.srcElement.alt)">
<area shape=rect coords="0,0,50,50" href="sales" alt="Sales" onclick="note('sales'); return allowed">
<area shape=circle coords="100,50,20" href="stock" target=_self alt="Stock">
<area shape=poly coords="150,0,199,0,199,99" href="trend" alt="Trend">
<area shape=rect coords="0,60,40,99" nohref alt="Nothing">
<area shape=default href="help" alt="Help">
</map></body></html>)PAGE"});
  view.Navigate2(server.Url("/page.html"));
  ASSERT_TRUE(RunUntilLoaded());
  const CRect pic = Box("pic");
  const auto at = [&](int x, int y) { return CPoint(pic.left + x, pic.top + y); };
  const win::HCURSOR hand = win::LoadCursor(nullptr, win::IDC_HAND);
  const struct {
    CPoint point;
    const char* over;  // what the map hears as the pointer comes
    bool link;         // the hand shows
  } places[] = {
      {at(10, 10), "over Sales", true},  {at(100, 60), "over Stock", true}, {at(190, 10), "over Trend", true},
      {at(10, 80), "over Nothing", false}, {at(160, 80), "over Help", true},
  };
  for (const auto& place : places) {
    view.PageHost()->RunScriptAddress("javascript:seen = []; document.title = ''");
    vetra::ui::MoveMouse(view, place.point);
    EXPECT_EQ(Title(), place.over) << place.over;
    EXPECT_EQ(win::GetCursor() == hand, place.link) << place.over;
  }
  // No link: the click goes up to the body and nothing is asked for. A handler's no keeps the link,
  // not the body's handler, from the click.
  view.PageHost()->RunScriptAddress("javascript:seen = []; allowed = false");
  vetra::ui::ClickAlone(view, at(10, 80));
  vetra::ui::ClickAlone(view, at(10, 10));
  EXPECT_EQ(Title(), "over Nothing|body AREA|over Sales|sales|body AREA");
  EXPECT_EQ(server.Requests("/sales"), 0u);
  view.PageHost()->RunScriptAddress("javascript:allowed = true");
  vetra::ui::ClickAlone(view, at(10, 10));
  ASSERT_TRUE(RunUntil([&] { return Title() == "Done"; })) << Title();
  EXPECT_EQ(server.Requests("/sales"), 1u);
  const struct {
    CPoint point;
    const char* path;
  } links[] = {{at(100, 60), "/stock"}, {at(190, 10), "/trend"}, {at(160, 80), "/help"}};
  for (const auto& link : links) {
    view.Navigate2(server.Url("/page.html"));
    ASSERT_TRUE(RunUntilLoaded());
    vetra::ui::ClickAlone(view, link.point);
    EXPECT_TRUE(RunUntil([&] { return server.Requests(link.path) == 1; })) << link.path;
  }
}

// :hover follows the pointer: a menu's row lights under it (a rule on the row's cells), a link
// changes colour, and what they were comes back as the pointer leaves; a rule that changes sizes
// lays the page out again.
TEST_F(MouseEventsTest, HoverRulesFollowThePointer)
{
  drive.WriteFile("hover.html", R"PAGE(<html><head><title>Menu</title><style>
tr.menu:hover td { background-color: #ff0000 }
a:hover { background-color: #0000ff }
div.grow { height: 20px }
div.grow:hover { height: 60px }
</style></head><body topmargin=0 leftmargin=0>
<table width=200 cellpadding=0 cellspacing=0 border=0>
<tr class=menu><td id=c1 style="height:20px">&nbsp;Sales</td></tr>
<tr class=menu><td id=c2 style="height:20px" bgcolor="#00ff00">&nbsp;Stock</td></tr>
</table>
<div style="height:20px"><a id=link href="x.html">WWWWWWWW</a></div>
<div id=grow class=grow>&nbsp;</div><div id=after style="height:20px">&nbsp;</div>
</body></html>)PAGE");
  view.Navigate2((drive / "hover.html").string());
  const auto pixel = [&](CPoint at) {
    vetra::ui::Pump();
    win::detail::PaintAll();
    return win::detail::TopLevelSurface(frame.m_hWnd)->Get(at.x, at.y);
  };
  const auto red = vetra::gdi::MakePixel(255, 0, 0);
  const auto green = vetra::gdi::MakePixel(0, 255, 0);
  const auto blue = vetra::gdi::MakePixel(0, 0, 255);
  const auto white = vetra::gdi::MakePixel(255, 255, 255);
  const CPoint row1 = Inside("c1", 150, 10), row2 = Inside("c2", 150, 10), link = Inside("link", 1, 1);
  ASSERT_EQ(pixel(row1), white);
  ASSERT_EQ(pixel(row2), green);
  vetra::ui::MoveMouse(view, row1);
  EXPECT_EQ(pixel(row1), red);
  vetra::ui::MoveMouse(view, row2);
  EXPECT_EQ(pixel(row1), white);
  vetra::ui::MoveMouse(view, link);
  EXPECT_EQ(pixel(row2), green);
  EXPECT_EQ(pixel(link), blue);
  const int afterTop = Box("after").top;
  vetra::ui::MoveMouse(view, Inside("grow"));
  EXPECT_EQ(pixel(link), white);
  EXPECT_EQ(Box("after").top, afterTop + 40);
  vetra::ui::MoveMouse(view, {390, 290});
  EXPECT_EQ(Box("after").top, afterTop);
}

}  // namespace
