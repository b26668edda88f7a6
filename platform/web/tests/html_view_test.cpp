#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/image/tests/picture_writers.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/gdi/draw_log.h"
#include "platform/ole/control_loader.h"
#include "platform/ui/frame.h"
#include "platform/ui/message_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/text_prompt.h"
#include "platform/ui/testing.h"
#include "platform/web/html_view.h"
#include "platform/web/tests/html_view_fixture.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/tests/window_control.h"

namespace {

using vetra::web::testing::WindowControl;
using vetra::image::testing::SolidBmpFile;
using win::CRect;

class HtmlViewTest : public vetra::web::testing::HtmlViewFixture {
protected:
  // Where the page's control window is, in the view.
  CRect ControlPlace()
  {
    for (win::CWnd* child : view.GetChildren()) {
      if (dynamic_cast<WindowControl*>(child) == nullptr) continue;
      CRect r;
      child->GetWindowRect(&r);
      view.ScreenToClient(&r);
      return r;
    }
    return {};
  }
  bool ScrollBarShows()
  {
    for (win::CWnd* child : view.GetChildren())
      if (dynamic_cast<win::CScrollBar*>(child) != nullptr && child->IsWindowVisible()) return true;
    return false;
  }
};

TEST_F(HtmlViewTest, LongPageScrollsWithItsControlsUnlessItSaysNo)
{
  const std::string control = std::string("<object classid=\"clsid:") + vetra::web::testing::kWindowControlClsid +
                              "\" width=50 height=20></object>";
  drive.WriteFile("long.html", "<body topmargin=0 leftmargin=0><div style=\"height:1000px\"></div>" + control + "</body>");
  drive.WriteFile("fixed.html", "<body topmargin=0 leftmargin=0 scroll=no><div style=\"height:1000px\"></div>" +
                                    control + "</body>");

  view.Navigate2((drive / "long.html").string());
  EXPECT_TRUE(ScrollBarShows());
  EXPECT_EQ(ControlPlace(), CRect(0, 1000, 50, 1020));
  view.SendMessage(win::WM_VSCROLL, win::SB_PAGEDOWN, 0);  // from no bar: ignored
  EXPECT_EQ(ControlPlace().top, 1000);
  win::CScrollBar* bar = nullptr;
  for (win::CWnd* child : view.GetChildren())
    if (auto* found = dynamic_cast<win::CScrollBar*>(child)) bar = found;
  ASSERT_NE(bar, nullptr);
  const int atEnd = 1000 - (view.Layout().Height() - 300);  // the page's end at the view's bottom
  ASSERT_LT(atEnd, 300);
  const struct {
    win::UINT code;
    int top;  // of the control afterwards
  } steps[] = {
      {win::SB_PAGEDOWN, 700},
      {win::SB_LINEUP, 720},
      {win::SB_BOTTOM, atEnd},
      {win::SB_LINEDOWN, atEnd},
      {win::SB_TOP, 1000},
  };
  for (const auto& step : steps) {
    view.SendMessage(win::WM_VSCROLL, step.code, reinterpret_cast<win::LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(ControlPlace().top, step.top) << step.code;
  }

  // Once the page has been clicked, its keys scroll it too.
  vetra::ui::Click(view, {100, 100});
  const struct {
    const char* key;
    int top;
  } keys[] = {{"pagedown", 700}, {"up", 720}, {"end", atEnd}, {"home", 1000}};
  for (const auto& key : keys) {
    vetra::ui::PressKeys(key.key);
    vetra::ui::Pump();
    EXPECT_EQ(ControlPlace().top, key.top) << key.key;
  }

  view.Navigate2((drive / "fixed.html").string());
  EXPECT_FALSE(ScrollBarShows());
  EXPECT_EQ(ControlPlace(), CRect(0, 1000, 50, 1020));
  EXPECT_EQ(WindowControl::Log(),
            (std::vector<std::string>{"create 0,1000,50,20", "destroy", "create 0,1000,50,20"}));
}

// A page taller than the view is laid out once, at the width beside its scroll bar; one that fits
// takes the whole width.
TEST_F(HtmlViewTest, ALongPageIsLaidOutOnceBesideItsScrollBar)
{
  const std::string control = std::string("<object classid=\"clsid:") + vetra::web::testing::kWindowControlClsid +
                              "\" width=100% height=20></object>";
  drive.WriteFile("long.html", "<body topmargin=0 leftmargin=0>" + control + "<div style=\"height:1000px\"></div></body>");
  drive.WriteFile("short.html", "<body topmargin=0 leftmargin=0>" + control + "<div style=\"height:100px\"></div></body>");
  const int bar = win::GetSystemMetrics(win::SM_CXVSCROLL);

  view.Navigate2((drive / "long.html").string());
  EXPECT_TRUE(ScrollBarShows());
  const int besideBar = ControlPlace().Width();
  EXPECT_EQ(view.Layout().LastWork().layouts, 1u);

  view.Navigate2((drive / "short.html").string());
  EXPECT_FALSE(ScrollBarShows());
  EXPECT_EQ(ControlPlace().Width(), besideBar + bar);
}

TEST_F(HtmlViewTest, TheWheelScrollsALongPageWhereverThePointerIsOnIt)
{
  const std::string control = std::string("<object classid=\"clsid:") + vetra::web::testing::kWindowControlClsid +
                              "\" width=50 height=20></object>";
  drive.WriteFile("long.html", "<body topmargin=0 leftmargin=0><div style=\"height:150px\"></div>" + control + "<div style=\"height:1000px\"></div></body>");
  drive.WriteFile("fixed.html", "<body topmargin=0 leftmargin=0 scroll=no><div style=\"height:150px\"></div>" + control + "<div style=\"height:1000px\"></div></body>");
  const auto turn = [&](win::POINT at, int notchesTowardsTheUser) {
    view.ClientToScreen(&at);
    vetra::ui::InjectWheel(at, -notchesTowardsTheUser * win::WHEEL_DELTA);
    vetra::ui::Pump();
  };

  view.Navigate2((drive / "long.html").string());
  ASSERT_EQ(ControlPlace().top, 150);
  const int atEnd = 150 - (view.Layout().Height() - 300);  // the control's top with the page's end in view
  // Three lines of 20 pixels a notch, over the page or over its control (which does not scroll
  // itself), and never past an end.
  const struct {
    bool overControl;
    int notches;
    int top;
  } turns[] = {{true, 1, 90}, {true, 1, 30}, {false, -1, 90}, {false, 2, -30}, {false, 100, atEnd}, {false, -100, 150}};
  for (const auto& t : turns) {
    const CRect place = ControlPlace();
    turn(t.overControl ? win::POINT{place.left + 10, place.top + 10} : win::POINT{200, 150}, t.notches);
    EXPECT_EQ(ControlPlace().top, t.top) << t.notches;
  }

  // A page that says it does not scroll stays where it is.
  view.Navigate2((drive / "fixed.html").string());
  turn({200, 100}, 2);
  EXPECT_EQ(ControlPlace().top, 150);
}

TEST_F(HtmlViewTest, TheViewHasTheKeysFromTheStartAndTabTakesThemIntoThePagesControls)
{
  const std::string control = std::string("<object classid=\"clsid:") + vetra::web::testing::kWindowControlClsid +
                              "\" width=50 height=20></object>";
  drive.WriteFile("long.html", "<body topmargin=0 leftmargin=0>" + control + "<div style=\"height:1000px\"></div>" +
                                   control + "</body>");
  view.Navigate2((drive / "long.html").string());
  std::vector<win::CWnd*> controls;
  for (win::CWnd* child : view.GetChildren())
    if (dynamic_cast<WindowControl*>(child) != nullptr) controls.push_back(child);
  ASSERT_EQ(controls.size(), 2u);

  // No click needed: the page scrolls by its keys at once.
  EXPECT_EQ(win::GetFocus(), view.m_hWnd);
  vetra::ui::PressKeys("pagedown");
  vetra::ui::Pump();
  EXPECT_EQ(ControlPlace().top, -300);
  vetra::ui::PressKeys("home");
  vetra::ui::Pump();
  // Tab gives the first control the keys, Shift+Tab the last one.
  vetra::ui::PressKeys("tab");
  EXPECT_EQ(win::GetFocus(), controls.front()->m_hWnd);
  view.SetFocus();
  vetra::ui::PressKeys("shift+tab");
  EXPECT_EQ(win::GetFocus(), controls.back()->m_hWnd);
}


TEST_F(HtmlViewTest, ThePointerAndClicksReachThePagesHandlersAndWhatTheyChangeShows)
{
  drive.WriteFile("off.bmp", SolidBmpFile(40, 20, {255, 0, 0}));
  drive.WriteFile("on.bmp", SolidBmpFile(40, 20, {0, 255, 0}));
  drive.WriteFile("page.html", R"PAGE(<html><head><title>Menu</title></head><body topmargin=0 leftmargin=0>
<div style="height:20px"><img id=pic src=off.bmp onmouseover="this.src='on.bmp'" onmouseout="this.src='off.bmp'"></div>
<div style="height:20px"><a id=go href="next.html" onclick="alert('stay ' + event.srcElement.id); return false">STAYSTAY</a></div>
<div style="height:20px"><a href="javascript:document.getElementById('box').style.backgroundColor='lime'">RUNRUNRUN</a></div>
<div id=box style="width:50px;height:20px;background-color:blue" onclick="this.style.width='100px'"></div>
</body></html>)PAGE");
  view.Navigate2((drive / "page.html").string());
  const auto pixel = [&](int x, int y) {
    vetra::ui::Pump();
    win::detail::PaintAll();
    return win::detail::TopLevelSurface(frame.m_hWnd)->Get(x, y);
  };
  const auto red = vetra::gdi::MakePixel(255, 0, 0);
  const auto green = vetra::gdi::MakePixel(0, 255, 0);
  const auto blue = vetra::gdi::MakePixel(0, 0, 255);
  const auto white = vetra::gdi::MakePixel(255, 255, 255);
  ASSERT_EQ(pixel(10, 10), red);

  // The rollover: the picture changes as the pointer comes and goes.
  vetra::ui::MoveMouse(view, {10, 10});
  EXPECT_EQ(pixel(10, 10), green);
  vetra::ui::MoveMouse(view, {300, 250});
  EXPECT_EQ(pixel(10, 10), red);

  // A link whose handler says no stays where it is.
  vetra::ui::Click(view, {3, 28});
  ASSERT_EQ(vetra::ui::MessageBoxLog().size(), 1u);
  EXPECT_EQ(vetra::ui::MessageBoxLog()[0].text, "stay go");
  EXPECT_EQ(view.GetLocationURL(), (drive / "page.html").string());

  // A javascript: link runs in the page, which paints what it changed.
  EXPECT_EQ(pixel(10, 70), blue);
  vetra::ui::Click(view, {3, 48});
  EXPECT_EQ(pixel(10, 70), vetra::gdi::MakePixel(0, 255, 0));
  EXPECT_EQ(view.GetLocationURL(), (drive / "page.html").string());
  // A change of size lays the page out again.
  EXPECT_EQ(pixel(80, 70), white);
  vetra::ui::Click(view, {10, 70});
  EXPECT_EQ(pixel(80, 70), green);
}

TEST_F(HtmlViewTest, AReportServersPageShowsTheCharactersItHolds)
{
  // As a report server wrote its pages: in the system's code page, a table with &nbsp; in its
  // empty cells and between words, signs the code page has no spelling for in its footer.
  drive.WriteFile("history.html", vetra::Cp949(R"PAGE(<HTML><HEAD><TITLE>정비&nbsp;이력</TITLE>
<META http-equiv="Content-Type" content="text/html; charset=euc-kr"></HEAD>
<BODY topmargin=0 leftmargin=0 bgcolor=#FFFFFF>
<TABLE border=0 cellspacing=0 cellpadding=0 width=300>
<TR bgcolor=#336699><TD width=100><FONT color=#FFFFFF face="굴림" size=2>&nbsp;차량</FONT></TD><TD width=200>&nbsp;</TD></TR>
<TR><TD>&nbsp;</TD><TD><FONT face="굴림" size=2>12&nbsp;km&nbsp;&raquo;&nbsp;이력</FONT></TD></TR>
</TABLE>
<FONT size=1>&copy; 2004 Vetra &ndash; &bull; 90&deg;C &mdash;</FONT>
</BODY></HTML>)PAGE"));
  view.Navigate2((drive / "history.html").string());
  vetra::ui::Pump();
  vetra::gdi::ScopedDrawLog log;
  view.Invalidate();
  win::detail::PaintAll();
  std::vector<std::string> painted;
  for (const auto& call : log.Find("TextOutW")) {
    EXPECT_EQ(call.text.find('?'), std::string::npos) << call.text;
    if (call.text != " ") painted.push_back(call.text);
  }
  EXPECT_EQ(painted, (std::vector<std::string>{"\u00A0차량", "\u00A0", "\u00A0", "12\u00A0km\u00A0\u00BB\u00A0이력", "\u00A9",
                                               "2004", "Vetra", "\u2013", "\u2022", "90\u00B0C", "\u2014"}));
  // The empty cell of the heading shows its colour alone.
  const auto screen = win::detail::TopLevelSurface(frame.m_hWnd);
  const auto heading = vetra::gdi::MakePixel(0x33, 0x66, 0x99);
  int rows = 0;
  while (rows < 50 && screen->Get(150, rows) == heading) ++rows;
  EXPECT_GE(rows, 12);
  for (int y = 0; y < rows; ++y)
    for (int x = 100; x < 300; ++x) ASSERT_EQ(screen->Get(x, y), heading) << x << "," << y;
  EXPECT_EQ(view.PageHost()->Title(), vetra::Cp949("정비 이력"));
}

TEST_F(HtmlViewTest, ThePagesQuestionsAreAskedInThePlatformsOwnBoxes)
{
  drive.WriteFile("ask.html", R"PAGE(<body><script>
document.title = confirm('Delete?') + ' ' + confirm('Really?') + ' ' + prompt('Name?', 'car') + ' ' + prompt('Again?');
</script></body>)PAGE");
  vetra::ui::QueueMessageBoxAnswer(win::IDOK);
  vetra::ui::QueueMessageBoxAnswer(win::IDCANCEL);
  vetra::ui::QueueTextPromptAnswer(vetra::Cp949("차량 1"));
  vetra::ui::QueueTextPromptAnswer(std::nullopt);
  view.Navigate2((drive / "ask.html").string());
  EXPECT_EQ(view.PageHost()->Title(), vetra::Cp949("true false 차량 1 null"));
  ASSERT_EQ(vetra::ui::MessageBoxLog().size(), 2u);
  EXPECT_EQ(vetra::ui::MessageBoxLog()[1].text, "Really?");
  EXPECT_EQ(vetra::ui::MessageBoxLog()[1].type & 0xF, win::MB_OKCANCEL);
  EXPECT_EQ(vetra::ui::TextPromptLog(), (std::vector<std::string>{"Name?", "Again?"}));
}

TEST_F(HtmlViewTest, APageShowsWhatItsScriptsWroteAndChangedAsItWasRead)
{
  const std::string control = std::string("<object classid=\"clsid:") + vetra::web::testing::kWindowControlClsid +
                              "\" width=50 height=20></object>";
  const auto pixel = [&](int x, int y) {
    vetra::ui::Pump();
    win::detail::PaintAll();
    return win::detail::TopLevelSurface(frame.m_hWnd)->Get(x, y);
  };
  // Without a control the page is laid out once it is whole; with one, as the control is made,
  // and what the scripts do after that shows when the page is complete.
  for (const std::string& start : {std::string(), "<div style=\"height:20px\">" + control + "</div>"}) {
    drive.WriteFile("written.html", "<body topmargin=0 leftmargin=0>" + start +
                                        "<div id=x>old</div><script>document.write('<div style=\"height:20px;"
                                        "background-color:red\"></div>'); x.innerHTML = '<div style=\"height:20px;"
                                        "background-color:blue\"></div>';</script>" + control + "</body>");
    view.Navigate2((drive / "written.html").string());
    const int top = start.empty() ? 0 : 20;
    EXPECT_EQ(pixel(10, top + 10), vetra::gdi::MakePixel(0, 0, 255)) << start;
    EXPECT_EQ(pixel(10, top + 30), vetra::gdi::MakePixel(255, 0, 0)) << start;
    CRect last;  // the control after the script: below what the script wrote
    for (win::CWnd* child : view.GetChildren()) {
      if (dynamic_cast<WindowControl*>(child) == nullptr) continue;
      child->GetWindowRect(&last);
      view.ScreenToClient(&last);
    }
    EXPECT_EQ(last.top, top + 40) << start;
  }
}

TEST_F(HtmlViewTest, APictureAServersScriptWritesShowsOnceItHasCome)
{
  vetra::web::testing::LoopbackServer server;
  server.Serve("/red.bmp", {200, "image/bmp", SolidBmpFile(40, 20, {255, 0, 0})});
  server.Serve("/page.html", {200, "text/html", "<body topmargin=0 leftmargin=0><script>"
                                                "document.write('<img src=red.bmp>');</script></body>"});
  view.Navigate2(server.Url("/page.html"));
  for (int turn = 0; turn < 500 && (view.PageHost()->Loading() || view.PageHost()->ChangesWaiting()); ++turn)
    vetra::ui::AdvanceClock(10);
  vetra::ui::Pump();
  win::detail::PaintAll();
  EXPECT_EQ(win::detail::TopLevelSurface(frame.m_hWnd)->Get(10, 10), vetra::gdi::MakePixel(255, 0, 0));
}

// A link to a part of the page (by an anchor's name or an element's id, the first that has it)
// brings that part to the view's top, as far as the page scrolls; an unknown part leaves the
// page where it is.
TEST_F(HtmlViewTest, ALinkToAPartOfThePageScrollsItToTheTop)
{
  drive.WriteFile("long.html", R"PAGE(<body topmargin=0 leftmargin=0>
<div style="height:20px"></div>
<div style="height:20px"><a href="#mid">MIDMIDMID</a></div>
<div style="height:20px"><a href="long.html#b%20c">BCBCBCBC</a></div>
<div style="height:20px"><a href="#nowhere">NOWHERE</a></div>
<div style="height:20px"><a href="#MID">UPPERMID</a></div>
<div style="height:20px"><a href="javascript:location.hash='end'">HASHEND</a></div>
<div style="height:20px"><a href="#twice">TWICETWICE</a></div>
<div style="height:480px"></div>
<a name="mid"></a><div style="height:300px"></div>
<div id="b c" style="height:100px"></div>
<div id="twice" style="height:100px"></div>
<a name="twice"></a><div style="height:1000px"></div>
<a name="end">The end</a>
</body>)PAGE");
  const std::string page = (drive / "long.html").string();
  view.Navigate2(page);
  win::CScrollBar* bar = nullptr;
  for (win::CWnd* child : view.GetChildren())
    if (auto* found = dynamic_cast<win::CScrollBar*>(child)) bar = found;
  ASSERT_NE(bar, nullptr);
  const int atEnd = view.Layout().Height() - 300;
  ASSERT_GT(atEnd, 1000);  // the end's anchor lies below it: the page's end comes to the bottom
  const struct {
    int row;  // of the link, 20 pixels each
    int scrolled;  // afterwards
  } links[] = {{1, 620}, {2, 920}, {3, 20}, {4, 20}, {5, atEnd}, {6, 1020}};
  for (const auto& link : links) {
    view.SendMessage(win::WM_VSCROLL, win::SB_TOP, reinterpret_cast<win::LPARAM>(bar->GetSafeHwnd()));
    view.SendMessage(win::WM_VSCROLL, win::SB_LINEDOWN, reinterpret_cast<win::LPARAM>(bar->GetSafeHwnd()));
    ASSERT_EQ(bar->GetScrollPos(), 20);
    vetra::ui::Click(view, {3, link.row * 20 + 10 - 20});
    vetra::ui::AdvanceClock(10);  // what a script asked for runs once it has finished
    vetra::ui::Pump();
    EXPECT_EQ(bar->GetScrollPos(), link.scrolled) << link.row;
  }
  EXPECT_TRUE(vetra::ui::MessageBoxLog().empty());

  // A page that is loaded with a part named shows that part.
  drive.WriteFile("copy.html", drive.ReadFile("long.html"));
  view.Navigate2((drive / "copy.html").string() + "#mid");
  EXPECT_EQ(bar->GetScrollPos(), 620);
}

}  // namespace
