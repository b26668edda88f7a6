/*
 * Tests of framesets and inline frames in the HTML view. Each frame is a child view listed in
 * order by the view's Frames(), and a frame may hold frames of its own. The tests drive frames by
 * clicks, border drags and scripts, then read frame addresses, titles, painted pixels, message-box
 * alerts and the loopback server's requests. Settle runs the virtual clock until Busy finds no
 * view in the tree loading or holding a scheduled turn, so each navigation or click is followed by
 * Settle before its results are read. Pages come from the temporary drive or from loopback
 * servers, which is what lets the tests compare pages from a server with local files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/testing/temp_drive.h"
#include "platform/ole/control_loader.h"
#include "platform/ui/frame.h"
#include "platform/ui/message_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/testing.h"
#include "platform/web/html_view.h"
#include "platform/web/tests/html_view_fixture.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/tests/window_control.h"
#include "platform/web/view/frame_windows.h"

namespace {

using vetra::web::testing::WindowControl;
using win::CRect;

// The colours the tests read back from painted pixels; a Coloured page paints its background in
// one of them, named by the same word.
const auto kRed = vetra::gdi::MakePixel(255, 0, 0);
const auto kBlue = vetra::gdi::MakePixel(0, 0, 255);
const auto kWhite = vetra::gdi::MakePixel(255, 255, 255);

// The colour name is both the title and the bgcolor, so a frame's page can be checked by title
// from a script or by pixels from the screen; `body` adds markup such as a script.
std::string Coloured(const std::string& colour, const std::string& body = {})
{
  return "<html><head><title>" + colour + "</title></head><body bgcolor=" + colour + ">" + body + "</body></html>";
}

// A menu whose one link covers its top and loads `href` into the frame `target`.
std::string Menu(const std::string& href, const std::string& target)
{
  // With no page margins and a 50 pixel high div, the click at {20, 20} that the tests use always
  // lands on the link.
  return "<body topmargin=0 leftmargin=0><a href=\"" + href + "\" target=\"" + target +
         "\"><div style=\"height:50px\">GO</div></a></body>";
}

// Adds waiting over a whole tree of frame views, pixel reads of the painted window and the frames'
// addresses to the view, frame and drive of HtmlViewFixture.
class FramesViewTest : public vetra::web::testing::HtmlViewFixture {
protected:
  // Runs the window's turns until every frame's page is in (on the virtual clock).
  void Settle()
  {
    // At most 300 turns of 10 virtual milliseconds. The clock moves before the first check, so a
    // navigation that has only just started gets a turn before Busy is asked; the last Pump
    // delivers what the final turn posted.
    for (int turn = 0; turn < 300; ++turn) {
      vetra::ui::AdvanceClock(10);
      if (!Busy(view)) break;
    }
    vetra::ui::Pump();
  }
  // Opens the drive's page in the view and waits until it and its frames are in.
  void Open(const std::string& page)
  {
    // The address is the drive's file path, and the tests compare frame addresses with such paths.
    view.Navigate2((drive / page).string());
    Settle();
  }
  // Recursive: a view is busy when its own page is loading or has a scheduled time, or when any
  // frame below it is busy, so nested framesets are waited for too.
  static bool Busy(win::CHtmlView& v)
  {
    // NextDueMs is tested as a whole optional, so any scheduled time counts, whether or not it is
    // due yet.
    if (v.PageHost() != nullptr && (v.PageHost()->Loading() || v.PageHost()->NextDueMs())) return true;
    // A view without a page host can still hold frames, so the frames are checked in either case.
    if (v.Frames() != nullptr)
      for (const auto& f : v.Frames()->Views())
        if (Busy(*f)) return true;
    return false;
  }
  // Pumps and paints every window before reading, so the pixel reflects the latest layout; x and y
  // are on the top-level frame window's surface.
  vetra::gdi::Pixel PixelAt(int x, int y)
  {
    vetra::ui::Pump();
    win::detail::PaintAll();
    return win::detail::TopLevelSurface(frame.m_hWnd)->Get(x, y);
  }
  // Addresses in the order of Views(); an empty vector when the view has no frames, which the case
  // tables use for a frameset that has gone.
  std::vector<std::string> FrameAddresses()
  {
    std::vector<std::string> out;
    if (view.Frames() != nullptr)
      for (const auto& f : view.Frames()->Views()) out.push_back(f->GetLocationURL());
    return out;
  }
};

TEST_F(FramesViewTest, AMenuFramesLinkLoadsTheOtherFrame)
{
  // Worked layout: cols 100,* with a 4 pixel border gives the menu 0 to 100, the border 100 to
  // 104, and the main frame 104 to the view's right edge.
  drive.WriteFile("index.html",
                  "<html><head><title>Reports</title></head><frameset cols=\"100,*\" border=4>"
                  "<frame src=menu.html name=menu><frame src=red.html name=main>"
                  "<noframes><body>Your browser shows no frames</body></noframes></frameset></html>");
  drive.WriteFile("menu.html", Menu("blue.html", "main"));
  drive.WriteFile("red.html", Coloured("red"));
  drive.WriteFile("blue.html", Coloured("blue"));
  Open("index.html");
  ASSERT_NE(view.Frames(), nullptr);
  ASSERT_EQ(view.Frames()->Views().size(), 2u);
  CRect place;
  view.Frames()->Views()[1]->GetWindowRect(&place);
  view.ScreenToClient(&place);
  // The view is 400 by 300 here, so the main frame takes what is left: 104 to 400 across and the
  // full height.
  EXPECT_EQ(place, CRect(104, 0, 400, 300));
  EXPECT_EQ(PixelAt(300, 200), kRed);
  // x = 102 lies inside the 100 to 104 border, so it must be neither the red page nor a white
  // background.
  EXPECT_NE(PixelAt(102, 200), kRed);  // the border between the frames
  EXPECT_NE(PixelAt(102, 200), kWhite);

  // The click goes to the menu frame's own window, in that frame's coordinates.
  vetra::ui::Click(*view.Frames()->Views()[0], {20, 20});
  Settle();
  EXPECT_EQ(FrameAddresses(), (std::vector<std::string>{(drive / "menu.html").string(), (drive / "blue.html").string()}));
  EXPECT_EQ(PixelAt(300, 200), kBlue);
  EXPECT_EQ(view.GetLocationURL(), (drive / "index.html").string());  // the frameset stays
}

TEST_F(FramesViewTest, TargetsNameFramesTheWindowAndNewWindows)
{
  drive.WriteFile("index.html", "<frameset rows=\"60,*\"><frame src=menu.html name=menu><frame src=red.html name=main></frameset>");
  drive.WriteFile("red.html", Coloured("red"));
  drive.WriteFile("blue.html", Coloured("blue"));
  // Each case rewrites menu.html and reopens index.html, so every case starts from a fresh
  // frameset with red in the main frame.
  const struct {
    std::string menu;
    std::vector<std::string> frames;  // afterwards; empty when the frameset has gone
    std::string window;               // the window's page afterwards
  } cases[] = {
      // <base target> in place of the link's own.
      {"<head><base target=main></head>" + Menu("blue.html", ""), {"menu.html", "blue.html"}, "index.html"},
      {Menu("blue.html", "_self"), {"blue.html", "red.html"}, "index.html"},
      {Menu("blue.html", "_top"), {}, "blue.html"},
      {Menu("blue.html", "_parent"), {}, "blue.html"},
  };
  // _self loads blue into the menu frame itself; _top and _parent both replace the whole window
  // because the menu's parent is the top window.
  for (const auto& c : cases) {
    drive.WriteFile("menu.html", c.menu);
    Open("index.html");
    ASSERT_NE(view.Frames(), nullptr);
    ASSERT_EQ(view.Frames()->Views().size(), 2u) << c.menu;
    vetra::ui::Click(*view.Frames()->Views()[0], {20, 20});
    Settle();
    std::vector<std::string> expected;
    for (const std::string& name : c.frames) expected.push_back((drive / name).string());
    EXPECT_EQ(FrameAddresses(), expected) << c.menu;
    EXPECT_EQ(view.GetLocationURL(), (drive / c.window).string()) << c.menu;
  }
}

TEST_F(FramesViewTest, AFramesetFromAServerShowsItsFramesButNoLocalFile)
{
  // The local file's script would raise an alert if it ran; the empty message-box log below shows
  // that it did not.
  drive.WriteFile("secret.html", Coloured("red", "<script>alert('read')</script>"));
  vetra::web::testing::LoopbackServer server;
  server.Serve("/index.html", {200, "text/html",
                               "<frameset cols=\"50%,50%\"><frame src=menu.html name=menu>"
                               "<frame src=\"file://" + (drive / "secret.html").string() + "\" name=main></frameset>"});
  server.Serve("/menu.html", {200, "text/html", Menu("blue.html", "main")});
  server.Serve("/blue.html", {200, "text/html", Coloured("blue")});
  view.Navigate2(server.Url("/index.html"));
  Settle();
  ASSERT_NE(view.Frames(), nullptr);
  // The frame pointing at the local file keeps an empty address rather than loading it, and the
  // painted white at 300,150 confirms that the red page never showed.
  EXPECT_EQ(FrameAddresses(), (std::vector<std::string>{server.Url("/menu.html"), ""}));
  EXPECT_TRUE(vetra::ui::MessageBoxLog().empty());
  EXPECT_EQ(PixelAt(300, 150), kWhite);

  // The menu's link loads the other frame from the server.
  vetra::ui::Click(*view.Frames()->Views()[0], {20, 20});
  Settle();
  // Exactly one request shows that the menu's relative link resolved against the server, not the
  // drive.
  EXPECT_EQ(server.Requests("/blue.html"), 1u);
  EXPECT_EQ(PixelAt(300, 150), kBlue);
}

TEST_F(FramesViewTest, APostedFormsAnswerGoesToTheFrameItsTargetNames)
{
  drive.WriteFile("secret.html", Coloured("red"));
  vetra::web::testing::LoopbackServer server;
  server.Serve("/index.html", {200, "text/html",
                               "<frameset cols=\"100,*\"><frame src=menu.html name=menu><frame src=red.html name=main></frameset>"});
  server.Serve("/red.html", {200, "text/html", Coloured("red")});
  server.Serve("/answer", {200, "text/html", Coloured("blue")});
  const std::string local = "file://" + (drive / "secret.html").string();
  const struct {
    std::string head;    // the menu page's head
    std::string form;    // the form's action and target
    std::vector<std::string> frames;  // afterwards; empty when the frameset has gone
    std::string window;  // the window's page afterwards
  } cases[] = {
      {"", "action=answer target=main", {"/menu.html", "/answer"}, "/index.html"},
      {"<base target=main>", "action=answer", {"/menu.html", "/answer"}, "/index.html"},
      {"", "action=answer target=_top", {}, "/answer"},
      {"", "action=answer target=_parent", {}, "/answer"},
      // A window of its own cannot be handed a body: the answer shows where the form is.
      {"", "action=answer target=_blank", {"/answer", "/red.html"}, "/index.html"},
      {"", "action=answer target=nowhere", {"/answer", "/red.html"}, "/index.html"},
      // A page from a server sends nothing to a file, in whichever frame.
      {"", "action=\"" + local + "\" target=main", {"/menu.html", "/red.html"}, "/index.html"},
  };
  // Running count of the cases expected to reach /answer, checked against the server's total after
  // every case.
  std::size_t posts = 0;
  for (const auto& c : cases) {
    // Only the menu page changes per case; index.html and red.html stay as served above.
    server.Serve("/menu.html", {200, "text/html",
                                "<head>" + c.head + "</head><body><form method=post " + c.form +
                                    "><input type=hidden name=q value=\"report 7\"><input type=submit id=go value=Send></form></body>"});
    view.Navigate2(server.Url("/index.html"));
    Settle();
    ASSERT_NE(view.Frames(), nullptr);
    ASSERT_EQ(view.Frames()->Views().size(), 2u) << c.form;
    // The submit control belongs to the menu frame's own view, so it is looked up there rather
    // than in the top view.
    win::CHtmlView& menu = *view.Frames()->Views()[0];
    const vetra::web::Node* go = menu.PageHost()->Page().FindById("go");
    ASSERT_NE(go, nullptr);
    ASSERT_NE(menu.FieldControl(*go), nullptr);
    vetra::ui::Click(*menu.FieldControl(*go), {5, 5});
    Settle();
    std::vector<std::string> expected;
    for (const std::string& path : c.frames) expected.push_back(server.Url(path));
    EXPECT_EQ(FrameAddresses(), expected) << c.form;
    EXPECT_EQ(view.GetLocationURL(), server.Url(c.window)) << c.form;
    // Whichever frame now shows /answer must have loaded its body, whose title is blue.
    if (view.Frames() != nullptr) {
      for (const auto& f : view.Frames()->Views()) {
        if (f->GetLocationURL() == server.Url("/answer")) {
          EXPECT_EQ(f->PageHost()->Title(), "blue") << c.form;
        }
      }
    }
    // A case posts unless both frames are left as they were; only the local-file action does that.
    // The _blank and unknown targets still post, with the answer shown in the menu frame.
    if (c.frames.empty() || c.frames != std::vector<std::string>{"/menu.html", "/red.html"}) {
      ++posts;
      const std::string request = server.LastRequest("/answer");
      EXPECT_EQ(request.substr(0, 5), "POST ") << c.form;
      // The hidden field's value "report 7" arrives form-encoded, its space as a plus sign.
      EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), "q=report+7") << c.form;
    }
    // Equality with the running count shows that no case posted twice and the blocked case posted
    // nothing.
    EXPECT_EQ(server.Requests("/answer"), posts) << c.form;
  }
}

TEST_F(FramesViewTest, EachFrameHostsItsOwnControlsWhichGoWithItsPage)
{
  // An object of the test window control's class id; its log records each creation with its
  // rectangle and each destruction.
  const std::string control = std::string("<object classid=\"clsid:") + vetra::web::testing::kWindowControlClsid +
                              "\" width=50 height=20></object>";
  drive.WriteFile("index.html", "<frameset rows=\"100,*\" border=0><frame src=menu.html name=menu><frame src=viewer.html name=main></frameset>");
  drive.WriteFile("menu.html", Menu("red.html", "main"));
  drive.WriteFile("viewer.html", "<body topmargin=0 leftmargin=0>" + control + "</body>");
  drive.WriteFile("red.html", Coloured("red"));
  Open("index.html");
  ASSERT_NE(view.Frames(), nullptr);
  win::CHtmlView& main = *view.Frames()->Views()[1];
  ASSERT_EQ(main.PageHost()->Objects().size(), 1u);
  // Its place is 0,0 because it is created in the main frame's window, not at the frame's place in
  // the top view.
  EXPECT_EQ(WindowControl::Log(), (std::vector<std::string>{"create 0,0,50,20"}));  // in its frame's window
  vetra::ui::Click(*view.Frames()->Views()[0], {20, 20});
  Settle();
  // Loading another page into the main frame destroys the control that page hosted.
  EXPECT_EQ(WindowControl::Log(), (std::vector<std::string>{"create 0,0,50,20", "destroy"}));
  // The frameset's page goes: every frame's with it.
  view.Navigate2((drive / "red.html").string());
  // Read immediately after Navigate2, without settling; either no frame list or an empty one
  // passes.
  EXPECT_EQ(view.Frames() == nullptr ? 0u : view.Frames()->Views().size(), 0u);
}

TEST_F(FramesViewTest, AFramesetThatFramesItselfStopsAtTheWindowsBounds)
{
  drive.WriteFile("self.html", "<frameset cols=\"*,*\"><frame src=self.html><frame src=self.html></frameset>");
  Open("self.html");
  ASSERT_NE(view.Frames(), nullptr);
  // Counting 2 pages at the first level, 4 at the next and 8 after that gives 2, 6 and 14, so more
  // than 8 means nesting went past two levels before the bound stopped it.
  EXPECT_LE(1 + view.Frames()->Documents(), vetra::web::kMaxWindowDocuments);
  EXPECT_GT(view.Frames()->Documents(), 8u);
}

TEST_F(FramesViewTest, EscStopsEveryFramesLoading)
{
  vetra::web::testing::LoopbackServer server;
  server.Serve("/index.html", {200, "text/html", "<frameset rows=\"*,*\"><frame src=slow.html><frame src=slow2.html></frameset>"});
  server.Serve("/slow.html", {200, "text/html", "", "", true});
  server.Serve("/slow2.html", {200, "text/html", "", "", true});
  view.Navigate2(server.Url("/index.html"));
  // Waits only until the frames exist, not with Settle, whose wait on loading frames would cover
  // the moment when their pages are still loading.
  for (int turn = 0; turn < 100 && (view.Frames() == nullptr || view.Frames()->Views().empty()); ++turn)
    vetra::ui::AdvanceClock(10);
  ASSERT_NE(view.Frames(), nullptr);
  ASSERT_EQ(view.Frames()->Views().size(), 2u);
  EXPECT_TRUE(view.Frames()->Views()[0]->PageHost()->Loading());
  // Stop is sent to the top view alone; the loop after it checks that every frame stopped as well.
  view.Stop();
  for (const auto& f : view.Frames()->Views()) EXPECT_FALSE(f->PageHost()->Loading());
}

TEST_F(FramesViewTest, ABorderDraggedMovesTheFramesBesideItUnlessOneSaysNoResize)
{
  drive.WriteFile("index.html", "<frameset cols=\"100,*\" border=4><frame src=red.html><frame src=blue.html></frameset>");
  drive.WriteFile("fixed.html", "<frameset cols=\"100,*\" border=4><frame src=red.html noresize><frame src=blue.html></frameset>");
  drive.WriteFile("red.html", Coloured("red"));
  drive.WriteFile("blue.html", Coloured("blue"));
  // Both pages are opened in turn and each is laid out from scratch before its drag.
  for (const char* page : {"index.html", "fixed.html"}) {
    Open(page);
    EXPECT_EQ(PixelAt(150, 150), kBlue);
    // Press at x = 102, inside the 100 to 104 border, then drag 100 pixels right: the border
    // should move to 200 to 204, and the blue frame then starts at 204.
    vetra::ui::Press(view, {102, 150});
    vetra::ui::MoveMouse(view, {202, 150});
    vetra::ui::Release(view, {202, 150});
    const bool moves = std::string(page) == "index.html";
    // After a moved border, x = 150 lies in the widened red frame; with noresize on the first
    // frame nothing moves and it stays blue.
    EXPECT_EQ(PixelAt(150, 150), moves ? kRed : kBlue) << page;
    CRect place;
    view.Frames()->Views()[1]->GetWindowRect(&place);
    view.ScreenToClient(&place);
    EXPECT_EQ(place.left, moves ? 204 : 104) << page;
  }
}

// A menu whose one link runs `script` (its result becomes the menu's title).
std::string ScriptMenu(const std::string& script)
{
  // A script that throws sets the title to "error: " plus the message, so a refused access shows
  // as a title the test can compare.
  return "<body topmargin=0 leftmargin=0><script>function go() { var r; try { " + script +
         " } catch (e) { r = 'error: ' + e.message; } document.title = r; }</script>"
         "<a href=\"javascript:go()\"><div style=\"height:50px\">GO</div></a></body>";
}

TEST_F(FramesViewTest, ScriptsReachTheFramesOfTheirWindow)
{
  drive.WriteFile("index.html", "<title>Top</title><frameset rows=\"60,*\"><frame src=menu.html name=menu><frame src=red.html name=main></frameset>");
  drive.WriteFile("red.html", Coloured("red"));
  drive.WriteFile("blue.html", Coloured("blue"));
  // Each case reopens the frameset and reads the menu's title and the main frame's address after
  // clicking.
  const struct {
    std::string script;
    std::string title;  // of the menu afterwards
    std::string main;   // the main frame's page afterwards
  } cases[] = {
      {"r = top.frames.length + ' ' + parent.frames[1].name + ' ' + parent.main.document.title + ' ' + window.name + "
       "' ' + (top === parent) + ' ' + (self === window) + ' ' + (top.top === top) + ' ' + parent.document.title;",
       "2 main red menu true true true Top", "red.html"},
      {"parent.frames['main'].location.href = 'blue.html'; r = 'sent';", "sent", "blue.html"},
      {"parent.main.location = 'blue.html'; r = 'sent';", "sent", "blue.html"},
      {"top.frames[1].location.replace('blue.html'); r = parent.frames[1].location.href.indexOf('red.html') > 0;", "true", "blue.html"},
      {"window.name = 'other'; r = parent.frames[0].name;", "other", "red.html"},
      {"window.open('blue.html', 'main'); r = 'opened';", "opened", "blue.html"},
      {"r = typeof parent.frames[5] + ' ' + typeof parent.nothing;", "undefined undefined", "red.html"},
  };
  // menu.html is rewritten per case, so a window.name change or a loaded page from one case does
  // not carry into the next.
  for (const auto& c : cases) {
    drive.WriteFile("menu.html", ScriptMenu(c.script));
    Open("index.html");
    ASSERT_NE(view.Frames(), nullptr);
    ASSERT_EQ(view.Frames()->Views().size(), 2u);
    vetra::ui::Click(*view.Frames()->Views()[0], {20, 20});
    Settle();
    EXPECT_EQ(view.Frames()->Views()[0]->PageHost()->Title(), c.title) << c.script;
    EXPECT_EQ(view.Frames()->Views()[1]->GetLocationURL(), (drive / c.main).string()) << c.script;
  }
}

// The main frame comes from a second loopback server, so the menu's scripts reach a frame of
// another server.
TEST_F(FramesViewTest, AScriptReachesNoFrameOfAnotherServer)
{
  vetra::web::testing::LoopbackServer server;
  vetra::web::testing::LoopbackServer other;
  other.Serve("/page.html", {200, "text/html", Coloured("red")});
  server.Serve("/blue.html", {200, "text/html", Coloured("blue")});
  server.Serve("/index.html", {200, "text/html",
                               "<frameset rows=\"60,*\"><frame src=menu.html name=menu><frame src=\"" +
                                   other.Url("/page.html") + "\" name=main></frameset>"});
  const struct {
    std::string script;
    std::string title;
  } cases[] = {
      {"r = parent.frames[1].location.href;", "error: Access is denied."},
      {"r = parent.main.document.title;", "error: Access is denied."},
      {"parent.main.location.href = 'blue.html'; r = 'sent';", "error: Access is denied."},
      {"r = parent.frames.length + ' ' + parent.frames[1].name;", "2 main"},  // that it is there, and its name
      {"r = parent.frames[0].location.href.indexOf('/menu.html') > 0;", "true"},  // its own server's frame
  };
  for (const auto& c : cases) {
    server.Serve("/menu.html", {200, "text/html", ScriptMenu(c.script)});
    view.Navigate2(server.Url("/index.html"));
    Settle();
    ASSERT_NE(view.Frames(), nullptr);
    ASSERT_EQ(view.Frames()->Views().size(), 2u);
    vetra::ui::Click(*view.Frames()->Views()[0], {20, 20});
    Settle();
    EXPECT_EQ(view.Frames()->Views()[0]->PageHost()->Title(), c.title) << c.script;
    EXPECT_EQ(view.Frames()->Views()[1]->GetLocationURL(), other.Url("/page.html")) << c.script;
  }
  // No request for blue.html shows that the refused location assignment loaded nothing, not even
  // after the error.
  EXPECT_EQ(server.Requests("/blue.html"), 0u);
}

TEST_F(FramesViewTest, AnInlineFrameTakesItsPlaceInThePageAndScrollsWithIt)
{
  drive.WriteFile("page.html",
                  "<body topmargin=0 leftmargin=0><a href=blue.html target=inner><div style=\"height:50px\">GO</div></a>"
                  "<iframe src=red.html name=inner width=200 height=100 frameborder=0>no frames here</iframe>"
                  "<iframe src=red.html></iframe><iframe src=about:blank></iframe><div style=\"height:1000px\"></div></body>");
  drive.WriteFile("red.html", Coloured("red"));
  drive.WriteFile("blue.html", Coloured("blue"));
  Open("page.html");
  ASSERT_NE(view.Frames(), nullptr);
  ASSERT_EQ(view.Frames()->Views().size(), 3u);
  // An about:blank inline frame reports an empty address.
  EXPECT_EQ(view.Frames()->Views()[2]->GetLocationURL(), "");  // blank, not a page that cannot be opened
  const auto placeOf = [&](std::size_t i) {
    CRect place;
    view.Frames()->Views()[i]->GetWindowRect(&place);
    view.ScreenToClient(&place);
    return place;
  };
  // The first inline frame follows the 50 pixel link block, so its top is 50 and its size comes
  // from its width and height attributes.
  EXPECT_EQ(placeOf(0), CRect(0, 50, 200, 150));
  EXPECT_EQ(placeOf(1).Width(), 300);  // the size an inline frame has when the page gives none
  EXPECT_EQ(placeOf(1).Height(), 150);
  EXPECT_EQ(PixelAt(100, 100), kRed);

  // The click lands on the link in the top page, which targets the frame named inner; the top page
  // itself stays.
  vetra::ui::Click(view, {20, 20});
  Settle();
  EXPECT_EQ(view.Frames()->Views()[0]->GetLocationURL(), (drive / "blue.html").string());
  EXPECT_EQ(view.GetLocationURL(), (drive / "page.html").string());
  EXPECT_EQ(PixelAt(100, 100), kBlue);

  // Paging down scrolls the top page, and the inline frame's window moves up with it, above its 50
  // pixel start.
  view.SendMessage(win::WM_KEYDOWN, win::VK_NEXT, 0);  // a page down
  EXPECT_LT(placeOf(0).top, 50);
}

TEST_F(FramesViewTest, AFramesScrollingSaysWhetherItsScrollBarShows)
{
  drive.WriteFile("index.html", "<frameset cols=\"*,*,*\"><frame src=short.html scrolling=yes>"
                                "<frame src=long.html scrolling=no><frame src=long.html></frameset>");
  drive.WriteFile("short.html", "<body>short</body>");
  drive.WriteFile("long.html", "<body><div style=\"height:1000px\"></div></body>");
  Open("index.html");
  ASSERT_NE(view.Frames(), nullptr);
  std::vector<bool> bars;
  for (const auto& f : view.Frames()->Views()) {
    bool shows = false;
    // A frame's bar counts only when it is a visible scroll-bar child, since a frame may keep a
    // hidden one.
    for (win::CWnd* child : f->GetChildren())
      shows = shows || (dynamic_cast<win::CScrollBar*>(child) != nullptr && child->IsWindowVisible());
    bars.push_back(shows);
  }
  // scrolling=yes shows a bar even on the short page, scrolling=no hides it on the long page, and
  // the default shows it because the page is long.
  EXPECT_EQ(bars, (std::vector<bool>{true, false, true}));
}

TEST_F(FramesViewTest, AFramesMarginsAreItsPagesUnlessThePageSaysOtherwise)
{
  drive.WriteFile("index.html", "<frameset cols=\"200,*\" border=0><frame src=box.html marginwidth=0 marginheight=0>"
                                "<frame src=own.html marginwidth=0 marginheight=0></frameset>");
  drive.WriteFile("box.html", "<body><div style=\"width:20px;height:20px;background-color:red\"></div></body>");
  drive.WriteFile("own.html", "<body topmargin=30 leftmargin=30><div style=\"width:20px;height:20px;background-color:red\"></div></body>");
  Open("index.html");
  // Zero marginwidth and marginheight place the box flush in the first frame's corner.
  EXPECT_EQ(PixelAt(1, 1), kRed);      // flush with the frame's corner
  // The second frame starts at x = 200 with no border; its page's 30 pixel margins put the box at
  // 230 to 250 across and 30 to 50 down, so 201,1 is background and 235,35 is box.
  EXPECT_EQ(PixelAt(201, 1), kWhite);  // the page's own margins
  EXPECT_EQ(PixelAt(235, 35), kRed);
}

}  // namespace

namespace {

// The frameset's own handlers: onload once every frame (a nested frameset's frames too) is in,
// onunload as the frameset page is left.
TEST_F(FramesViewTest, AFramesetsOnloadRunsOnceItsFramesAreInAndItsOnunloadAsItIsLeft)
{
  // The top handler reads the first frame's title and the count of the nested frameset's frames,
  // so its alert shows both were in when it ran.
  drive.WriteFile("index.html",
                  "<title>Top</title><frameset cols=\"50%,*\" onload=\"alert('top ' + frames[0].document.title + ' ' + "
                  "frames[1].frames.length)\" onunload=\"alert('top left')\"><frame src=red.html><frame src=inner.html></frameset>");
  // The inner one's handler is set by its script, as the window's onload.
  drive.WriteFile("inner.html", "<head><script>window.onload = function () { alert('inner ' + frames.length + ' ' + (frames.length ? frames[1].document.title : '')); };"
                                "</script></head><frameset rows=\"50%,*\"><frame src=red.html><frame src=blue.html></frameset>");
  drive.WriteFile("red.html", Coloured("red"));
  drive.WriteFile("blue.html", Coloured("blue"));
  // Texts of the alerts logged from index `from` on, so later steps can skip alerts from earlier
  // steps.
  const auto alerts = [](std::size_t from = 0) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < vetra::ui::MessageBoxLog().size(); ++i) out.push_back(vetra::ui::MessageBoxLog()[i].text);
    return out;
  };
  view.Navigate2((drive / "index.html").string());
  Settle();
  // The inner frameset's onload runs first; the top one waits for the nested frames as well, and
  // sees 2 of them.
  EXPECT_EQ(alerts(), (std::vector<std::string>{"inner 2 blue", "top red 2"}));
  view.Navigate2((drive / "blue.html").string());
  Settle();
  // Leaving the frameset page adds its onunload alert and nothing else.
  EXPECT_EQ(alerts(), (std::vector<std::string>{"inner 2 blue", "top red 2", "top left"}));

  // Frames that come from a server come later; one a server's page may not reach stays blank and
  // is not waited for. A frame that loads another page later does not run the frameset's onload again.
  const std::size_t before = alerts().size();
  vetra::web::testing::LoopbackServer server;
  server.Serve("/index.html", {200, "text/html",
                               "<frameset cols=\"50%,50%\" onload=\"alert('served ' + frames[0].document.title)\">"
                               "<frame src=menu.html name=menu><frame src=\"file://" + (drive / "red.html").string() +
                                   "\" name=main></frameset>"});
  server.Serve("/menu.html", {200, "text/html", "<title>Menu</title>" + Menu("blue.html", "_self")});
  server.Serve("/blue.html", {200, "text/html", Coloured("blue")});
  view.Navigate2(server.Url("/index.html"));
  Settle();
  // Only the served frameset's alert: the file frame it may not reach is not waited for, and the
  // handler runs once the menu is in.
  EXPECT_EQ(alerts(before), (std::vector<std::string>{"served Menu"}));
  vetra::ui::Click(*view.Frames()->Views()[0], {20, 20});
  Settle();
  EXPECT_EQ(view.Frames()->Views()[0]->GetLocationURL(), server.Url("/blue.html"));
  // The menu frame's own _self navigation loads a new page but runs no second frameset onload.
  EXPECT_EQ(alerts(before), (std::vector<std::string>{"served Menu"}));
}

}  // namespace
