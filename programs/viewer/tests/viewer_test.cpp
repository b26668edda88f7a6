/*
 * Exercises the viewer application inside the test process, plus one run of the built program.
 * Each test writes pages to a temporary drive or serves them from a loopback server, starts a
 * CHalvorApp on a command line through InitInstance, and drives it with the UI testing layer's
 * clock, pumped messages, keys, clicks and queued dialog answers. It then checks the frame's
 * caption, the texts the draw log records while the view repaints, the shared WindowControl log of
 * control calls, message boxes, traces and the PDF files printing writes. Tests that start more
 * than one viewer drop the app and reset UI state between starts, because closing or destroying a
 * viewer ends its message loop.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

#include "common/savedata/viewer_page.h"
#include "platform/base/process.h"
#include "platform/base/testing/full_disk.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/gdi/draw_log.h"
#include "platform/ole/control_loader.h"
#include "platform/print/tests/pdf_probe.h"
#include "platform/ui/cursor.h"
#include "platform/ui/input.h"
#include "platform/ui/login_dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/testing.h"
#include "platform/web/document/dom.h"
#include "platform/web/testing/report_pages.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/tests/window_control.h"
#include "platform/web/view/frame_windows.h"
#include "platform/web/view/page_print.h"
#include "programs/viewer/tests/run_until.h"
#include "programs/viewer/viewer_app.h"

namespace halvor {
namespace {

namespace fs = std::filesystem;
using halvor::testing::RunUntil;
using vetra::web::testing::WindowControl;

// Start on this path opens the file WritePage writes when it is given no relative path.
constexpr const char* kPagePath = "c:\\Vetra\\TempE\\ScriptTemp.html";

// The class identifiers of the five kinds' pages, and what each page sets after its delay.
const struct Kind {
  // The number savedata::ViewerPage takes to choose which kind of page it writes.
  int kind;
  const char* clsid;
  // The entries WindowControl::Log gains, in order, once the page's delay has run out, after its
  // single "create" entry.
  std::vector<std::string> sets;
} kKinds[] = {
    {1, "{5DBCF725-08DD-4B2D-B8C4-714DF8E6956C}", {"ReloadMode=0", "DataFileName=1234Temp.Osc", "RunOcx=1"}},
    {2, "{E8C23967-DC3C-4FC3-873A-AB0B0568A43B}", {"ReloadMode=0", "DataFileName=1234Temp.Osc", "RunOcx=1"}},
    {3, "{E8C23967-DC3C-4FC3-873A-AB0B0568A43B}", {"ReloadMode=0", "DataFileName=1234Temp.Osc", "RunOcx=1"}},
    {4, "{16ABE5E4-2A48-4D8F-BD8C-E598FF00E31E}",
     {"ReloadMode=0", "SaveDataFilePath=1234Temp.Osc", "RunScantool=1"}},
    {5, "{445A50CA-88A0-445F-BD35-9DA86AAC0075}",
     {"ReloadMode=0", "ReadFileName=1234Temp.Osc", "ExecProcedure=100"}},
};

// Each test gets a fresh temporary drive and a UI layer reset on both sides, so queued answers,
// message boxes and clock state never carry over between tests.
class ViewerTest : public ::testing::Test {
protected:
  // Every class identifier the pages may name is backed by a WindowControl, so controls are
  // created and logged instead of being loaded. Kinds 2 and 3 share one identifier, so it is
  // registered twice.
  void SetUp() override
  {
    vetra::ui::ResetForTests();
    vetra::ui::ClearMessageBoxes();
    // The log is static and shared by every control, so it is emptied before each test.
    WindowControl::Log().clear();
    for (const Kind& kind : kKinds) {
      // The literal is copied into the lambda, and each control it makes is constructed with its
      // own class identifier.
      win::ControlLoader::RegisterFactory(kind.clsid, [clsid = std::string(kind.clsid)] {
        return std::make_unique<WindowControl>(clsid);
      });
    }
    // The generic test control, which pages name directly by kWindowControlClsid.
    win::ControlLoader::RegisterFactory(vetra::web::testing::kWindowControlClsid,
                                        [] { return std::make_unique<WindowControl>(); });
  }
  // Unregistering keeps later tests in the same binary from getting WindowControls for these
  // identifiers.
  void TearDown() override
  {
    vetra::ui::ResetForTests();
    for (const Kind& kind : kKinds) win::ControlLoader::UnregisterFactory(kind.clsid);
    win::ControlLoader::UnregisterFactory(vetra::web::testing::kWindowControlClsid);
  }

  // Starts the viewer as the program starts, on this command-line text.
  CHalvorApp& Start(const std::string& commandLine)
  {
    // Assigning here destroys any earlier viewer first. Tests that start twice also call
    // ResetForTests between starts.
    app = std::make_unique<CHalvorApp>();
    app->m_strCmdLine = commandLine;
    EXPECT_TRUE(app->InitInstance());
    // Pumping lets the first page's load and layout messages run before the caller looks at the
    // window.
    vetra::ui::Pump();
    return *app;
  }

  void WritePage(const std::string& html, const char* relative = "Vetra/TempE/ScriptTemp.html")
  {
    drive.WriteFile(relative, html);
  }

  // Paths written here are reached through the viewer's "c:\Vetra\..." addresses.
  vetra::testing::TempDrive drive;
  // Owned by the fixture so a viewer still open at the end of a test is torn down with it.
  std::unique_ptr<CHalvorApp> app;
};

TEST_F(ViewerTest, ViewerPageCreatesItsControlAndStartsItHalfASecondAfterLoading)
{
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.kind);
    // The log is shared by every iteration, so each kind starts from an empty one.
    WindowControl::Log().clear();
    WritePage(savedata::ViewerPage(kind.kind, vetra::Cp949("c:\\Vetra\\저장데이터\\Car 1.OSC"), "1234Temp.Osc"));
    CHalvorApp& viewer = Start(kPagePath);
    // Loading the page only creates the control, at 0,0 with size 1017 by 708. Nothing is set on
    // it yet.
    EXPECT_EQ(WindowControl::Log(), (std::vector<std::string>{"create 0,0,1017,708"}));

    // At 499 ms the page's timer has not fired, so the log still has one entry. One more
    // millisecond reaches 500 and the kind's settings follow.
    vetra::ui::AdvanceClock(499);
    EXPECT_EQ(WindowControl::Log().size(), 1u);
    vetra::ui::AdvanceClock(1);
    std::vector<std::string> expected{"create 0,0,1017,708"};
    expected.insert(expected.end(), kind.sets.begin(), kind.sets.end());
    EXPECT_EQ(WindowControl::Log(), expected);

    // The caption is built from the page's title, which names the source recording.
    EXPECT_EQ(viewer.Frame()->GetWindowText(), vetra::Cp949("Vetra 기록관리 : Car 1.OSC - Viewer"));
    // Closing the frame must destroy the control, so "destroy" is the log's last entry.
    viewer.Frame()->SendMessage(win::WM_CLOSE);
    vetra::ui::Pump();
    ASSERT_FALSE(WindowControl::Log().empty());
    EXPECT_EQ(WindowControl::Log().back(), "destroy");
    app.reset();
    // Without this reset the next Start would begin on a UI state whose loop has already ended.
    vetra::ui::ResetForTests();  // the closed window ended the message loop
  }
}

TEST_F(ViewerTest, FixedFrameAtTheOriginWithMaximizeGreyed)
{
  // The caption for each command line: no page gives "Untitled", and a page with a title gives
  // that title.
  const struct {
    std::string commandLine;
    std::string caption;
  } cases[] = {
      {"", "Untitled - Viewer"},
      {"c:\\Vetra\\TempE\\t.html", "Plain - Viewer"},
  };
  WritePage("<title>Plain</title><p>Text only</p>", "Vetra/TempE/t.html");
  for (const auto& c : cases) {
    CHalvorApp& viewer = Start(c.commandLine);
    win::CRect r;
    viewer.Frame()->GetWindowRect(&r);
    // The frame sits at the screen's origin with the fixed size kWindowWidth by kWindowHeight.
    EXPECT_EQ(r, win::CRect(0, 0, kWindowWidth, kWindowHeight));
    // With no maximize box and no thick frame the window cannot be resized, yet it can still be
    // minimized.
    EXPECT_EQ(viewer.Frame()->GetStyle() & (win::WS_MAXIMIZEBOX | win::WS_THICKFRAME), 0u);
    EXPECT_NE(viewer.Frame()->GetStyle() & win::WS_MINIMIZEBOX, 0u);
    // Maximize stays greyed even when it is reached through the system menu.
    EXPECT_EQ(viewer.Frame()->GetSystemMenu(win::FALSE)->GetMenuState(win::SC_MAXIMIZE, win::MF_BYCOMMAND) &
                  win::MF_GRAYED,
              win::MF_GRAYED);
    EXPECT_EQ(viewer.Frame()->GetWindowText(), c.caption);
    app.reset();
    vetra::ui::ResetForTests();
  }
}

TEST_F(ViewerTest, ControlEventReachesThePageWhichReadsAProperty)
{
  // The handler reads the control's Count property while its event runs, and then sets a 50 ms
  // timeout.
  WritePage(std::string("<html><body><object id=\"C\" classid=\"clsid:") + vetra::web::testing::kWindowControlClsid +
            "\" width=200 height=100></object>"
            "<script for=\"C\" event=\"Changed(n)\">alert(\"changed \" + n + \", count \" + C.Count);"
            "setTimeout(\"alert('later')\", 50);</script></body></html>");
  CHalvorApp& viewer = Start(kPagePath);
  // The page sets no margins, so the object sits at 8,8 rather than at 0,0 as it does on pages
  // with zero margins.
  EXPECT_EQ(WindowControl::Log(), (std::vector<std::string>{"create 8,8,200,100"}));

  // The control changes by itself (as on a click of its own), outside any page script.
  auto& control = viewer.View()->PageHost()->Objects().at(0).control;
  ASSERT_NE(control, nullptr);
  // Setting Count on the control's own dispatch stands for a change the control makes by itself.
  // The first alert shows that the event carries 5 and that Count already reads 5 when the handler
  // runs.
  control->Dispatch().SetProperty(*control->Dispatch().FindName("Count"), win::COleVariant(win::LONG{5}));
  // 50 ms is exactly the handler's timeout, so the "later" alert comes after the event's alert.
  vetra::ui::AdvanceClock(50);
  std::vector<std::string> alerts;
  for (const auto& box : vetra::ui::MessageBoxLog()) alerts.push_back(box.caption + ": " + box.text);
  EXPECT_EQ(alerts, (std::vector<std::string>{"Viewer: changed 5, count 5", "Viewer: later"}));
}

TEST_F(ViewerTest, BrokenPagesStillShow)
{
  WritePage("<html><head><title>Broken</title></head><body><p>Still here</p>"
            "<object id=\"X\" classid=\"clsid:00000000-1111-2222-3333-444444444444\" width=50 height=50></object>"
            "<script>throw new Error(\"broken\");</script><script>X.Run = 1; nothing();</script></body></html>");
  // Each case pairs a command line with a word that must be painted and the caption expected.
  const struct {
    const char* commandLine;
    std::string word;  // a word the view paints
    const char* caption;
  } cases[] = {
      // A script that throws and a control of an unknown class.
      {kPagePath, "Still", "Broken - Viewer"},
      // A page that cannot be read says so: missing, a folder, a pipe nobody writes.
      {"c:\\Vetra\\TempE\\none.html", vetra::Cp949("페이지를"), "Untitled - Viewer"},
      {"c:\\Vetra\\TempE", vetra::Cp949("페이지를"), "Untitled - Viewer"},
      {"c:\\Vetra\\TempE\\pipe.html", vetra::Cp949("페이지를"), "Untitled - Viewer"},
      // Pictures that are folders or pipes are no pictures.
      {"c:\\Vetra\\TempE\\pictures.html", "Pictures", "Pictures - Viewer"},
  };
  // Nobody ever writes to these pipes, so a viewer that blocked while reading one would never
  // return from Start.
  ASSERT_EQ(::mkfifo((drive / "Vetra/TempE/pipe.html").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((drive / "Vetra/TempE/pipe.bmp").c_str(), 0644), 0);
  // "." points at the folder itself, both as the background and as the first picture. The second
  // picture is the pipe.
  WritePage("<html><head><title>Pictures</title></head><body background=\".\"><img src=\".\">"
            "<img src=\"pipe.bmp\" width=20 height=20><p>Pictures</p></body></html>",
            "Vetra/TempE/pictures.html");
  for (const auto& c : cases) {
    // The log records draw calls only while it is in scope, so it covers this viewer's first
    // paint.
    vetra::gdi::ScopedDrawLog log;
    CHalvorApp& viewer = Start(c.commandLine);
    // UpdateWindow forces the paint now, so the TextOutW calls are in the log before it is
    // searched.
    viewer.View()->UpdateWindow();
    bool shown = false;
    // The drawn text is passed through Cp949 so that it compares with the case words built by
    // Cp949 above.
    for (const auto& call : log.Find("TextOutW")) shown = shown || vetra::Cp949(call.text) == c.word;  // page text is drawn wide
    EXPECT_TRUE(shown) << c.commandLine;
    EXPECT_EQ(viewer.Frame()->GetWindowText(), c.caption);
    app.reset();
    vetra::ui::ResetForTests();
  }
}

// The texts the view paints, as UTF-8.
std::vector<std::string> PaintedTexts(CHalvorApp& viewer)
{
  // The whole view is invalidated first, so every text is drawn again inside the log's scope, even
  // if a paint already happened.
  vetra::gdi::ScopedDrawLog log;
  viewer.View()->Invalidate();
  viewer.View()->UpdateWindow();
  std::vector<std::string> texts;
  for (const auto& call : log.Find("TextOutW")) texts.push_back(call.text);
  return texts;
}

// The same, each followed by a blank: what the view says, to look a sentence up in.
std::string PaintedText(CHalvorApp& viewer)
{
  std::string text;
  // The trailing blank after each call lets a phrase drawn over several TextOutW calls be found
  // with find.
  for (const std::string& word : PaintedTexts(viewer)) text += word + " ";
  return text;
}

// A BMP file of one white pixel.
std::string OnePixelBmp()
{
  // 58 bytes, all zero except the ones set below.
  std::string b(58, '\0');
  b[0] = 'B';
  b[1] = 'M';
  b[2] = 58;
  b[10] = 54;
  b[14] = 40;
  b[18] = 1;  // width
  b[22] = 1;  // height
  b[26] = 1;
  b[28] = 24;
  b[54] = b[55] = b[56] = static_cast<char>(0xFF);
  return b;
}

TEST_F(ViewerTest, APageOnItsWayLeavesTheWindowAnsweringAndEscDropsIt)
{
  vetra::web::testing::LoopbackServer server;
  // The server takes this request and never answers, so the page stays loading until something
  // stops it.
  server.Serve("/slow.html", {.stall = true});
  server.Serve("/fast.html", {.body = "<title>Fast</title><p>arrived</p><img src=\"dot.bmp\">"});
  server.Serve("/dot.bmp", {.contentType = "image/bmp", .body = OnePixelBmp()});

  // The start page is on its way: the window is shown and paints while it waits.
  CHalvorApp& viewer = Start(server.Url("/slow.html"));
  // Start returns while the page is still on its way, and the frame is already visible.
  ASSERT_TRUE(viewer.View()->PageHost()->Loading());
  EXPECT_TRUE(viewer.Frame()->IsWindowVisible());
  // Waits until the request has really reached the server, so Esc interrupts a live connection.
  ASSERT_TRUE(RunUntil([&] { return !server.LastRequest("/slow.html").empty(); }));
  EXPECT_TRUE(viewer.View()->PageHost()->Loading());

  // Esc stops it: the connection goes and the view says so in the system's words.
  vetra::ui::PressKeys("esc");
  vetra::ui::Pump();
  EXPECT_FALSE(viewer.View()->PageHost()->Loading());
  // Esc must close the connection and not just stop waiting for it.
  EXPECT_TRUE(RunUntil([&] { return server.Dropped("/slow.html"); }));
  const std::string stopped = PaintedText(viewer);
  // The view replaces the page with the stop message instead of staying blank.
  EXPECT_NE(stopped.find("페이지 열기를 중지했습니다."), std::string::npos) << stopped;

  // A page that answers arrives through the window's own timer, its picture with it.
  viewer.View()->Navigate2(server.Url("/fast.html"));
  EXPECT_TRUE(RunUntil([&] { return !viewer.View()->PageHost()->Loading(); }));
  EXPECT_EQ(viewer.Frame()->GetWindowText(), "Fast - Viewer");
  vetra::gdi::ScopedDrawLog log;
  viewer.View()->Invalidate();
  viewer.View()->UpdateWindow();
  // The one-pixel BMP reaches the screen through StretchDIBits.
  EXPECT_FALSE(log.Find("StretchDIBits").empty());
}

TEST_F(ViewerTest, EscWhileThePagesScriptRunsEndsTheScriptAndThePageStays)
{
  std::string traces;
  // Captures script traces until the previous sink is put back at the end of the test.
  vetra::TraceSink previous = vetra::SetTraceSink([&](std::string_view text) { traces += vetra::Utf8(text); });
  WritePage("<html><head><title>First</title></head><body></body></html>");
  CHalvorApp& viewer = Start(kPagePath);
  WritePage("<html><head><title>Busy</title></head><body><p>still here</p>"
            "<script>var a = new Array(20001).join('0,').split(',').map(Math.random);"
            " for (;;) { try { a.join(); } catch (e) {} }</script>"
            "<script>document.title = 'After';</script></body></html>",
            "Vetra/TempE/busy.html");
  // With an hour's limit only Esc can end the loop, so a "stopped by the user" trace cannot come
  // from the timeout.
  viewer.View()->PageHost()->SetScriptTimeLimit(std::chrono::hours(1));

  // The user presses Esc while the page's script keeps the window from reading its keys.
  vetra::ui::InjectKey(win::VK_ESCAPE, true);
  vetra::ui::InjectKey(win::VK_ESCAPE, false);
  viewer.View()->Navigate2("c:\\Vetra\\TempE\\busy.html");
  vetra::ui::Pump();
  EXPECT_NE(traces.find("Script error (script 1): stopped by the user (Esc)"), std::string::npos) << traces;
  // Both scripts report being stopped by Esc, and the caption keeps "Busy", so the second script's
  // title change never took effect.
  EXPECT_NE(traces.find("Script error (script 2): stopped by the user (Esc)"), std::string::npos) << traces;
  EXPECT_EQ(viewer.Frame()->GetWindowText(), "Busy - Viewer");
  const std::string shown = PaintedText(viewer);
  EXPECT_NE(shown.find("still here"), std::string::npos) << shown;
  vetra::SetTraceSink(std::move(previous));
}

TEST_F(ViewerTest, APageThatCannotBeOpenedIsSaidInKoreanOnly)
{
  vetra::web::testing::LoopbackServer server;
  // A local file that does not exist, a path the server does not serve, and a scheme the viewer
  // does not load.
  const std::string addresses[] = {"c:\\Vetra\\TempE\\nothing.html", server.Url("/missing.html"),
                                   "ftp://example.invalid/x.html"};
  for (const std::string& address : addresses) {
    CHalvorApp& viewer = Start(address);
    ASSERT_TRUE(RunUntil([&] { return !viewer.View()->PageHost()->Loading(); })) << address;
    const auto texts = PaintedTexts(viewer);
    ASSERT_FALSE(texts.empty()) << address;
    for (const std::string& text : texts) {
      // Any ASCII letter or slash counts as Latin, so a message that quotes the address or an
      // English error fails the test.
      const bool latin = std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '/'; });
      EXPECT_FALSE(latin) << address << ": " << text;
    }
    app.reset();
    vetra::ui::ResetForTests();
  }
}

TEST_F(ViewerTest, AnEndlessPageIsCutOffAndTheViewSaysItIsTooLarge)
{
  vetra::web::testing::LoopbackServer server;
  server.Serve("/endless.html", {.body = "<p>endless</p>", .endless = true});
  CHalvorApp& viewer = Start(server.Url("/endless.html"));
  // Waits until the page has failed, or until the server has sent far more than a page may
  // hold (then the page is still loading and the test fails, with the memory it took bounded).
  ASSERT_TRUE(RunUntil([&] {
    // The second condition bounds the wait. If the page is still loading past three times
    // kMaxPageBytes, the next check fails.
    return !viewer.View()->PageHost()->Loading() ||
           server.BodyBytesSent("/endless.html") > 3 * vetra::web::kMaxPageBytes;
  }));
  EXPECT_FALSE(viewer.View()->PageHost()->Loading());
  // Cutting off the page also drops the server's connection.
  EXPECT_TRUE(RunUntil([&] { return server.Dropped("/endless.html"); }));
  const std::string said = PaintedText(viewer);
  EXPECT_NE(said.find("페이지가 너무 큽니다."), std::string::npos) << said;
  // The page is not kept, so the caption falls back to "Untitled".
  EXPECT_EQ(viewer.Frame()->GetWindowText(), "Untitled - Viewer");
}

TEST_F(ViewerTest, APageNestedTooDeepIsSaidToBeTooLargeAndTheDeepestAllowedShows)
{
  const struct {
    // The number of unclosed DIVs written before the text "deep".
    int depth;
    std::string said;
    const char* caption;
  } cases[] = {
      {600, "페이지가 너무 큽니다.", "Untitled - Viewer"},
      // HTML and BODY hold the rest: as deep as a page may be.
      {static_cast<int>(vetra::web::kPageLimits.depth) - 2, "deep", "Deep - Viewer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    std::string page = "<title>Deep</title>";
    for (int i = 0; i < c.depth; ++i) page += "<div style=\"margin-left: 1px\">";
    WritePage(page + "deep");
    CHalvorApp& viewer = Start(kPagePath);
    const std::string said = PaintedText(viewer);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(viewer.Frame()->GetWindowText(), c.caption);
    app.reset();
    vetra::ui::ResetForTests();
  }
}

// Pages a report server writes show: a list whose script holds more markup than a page could
// hold before (counted as tags), and tables nested twenty deep (each level of tables cost three
// times the one inside it: minutes).
TEST_F(ViewerTest, AListWithMarkupInItsScriptAndDeeplyNestedTablesShow)
{
  std::string rows;
  // 11,000 quoted rows of markup held inside a script array, counted as tags if the script were
  // parsed as markup.
  for (int i = 0; i < 11'000; ++i) rows += "'<tr><td>row</td></tr>',";
  const struct {
    const char* name;
    std::string page;
    std::string said;
    const char* caption;
  } cases[] = {
      {"markup in a script", "<title>Saved recordings</title><script>var rows = [" + rows + "];</script>" +
                                 vetra::web::testing::RecordingListTable(20),
       "engine.OSC", "Saved recordings - Viewer"},
      {"20 nested tables", vetra::web::testing::NestedTablesPage(20, "deep"), "deep", "Nested - Viewer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WritePage(c.page);
    CHalvorApp& viewer = Start(kPagePath);
    const std::string said = PaintedText(viewer);
    EXPECT_NE(said.find(c.said), std::string::npos) << said.substr(0, 200);
    EXPECT_EQ(viewer.Frame()->GetWindowText(), c.caption);
    app.reset();
    vetra::ui::ResetForTests();
  }
}

// Matching a descendant combinator tries every ancestor, and the part left of it again at each:
// six compounds over a hundred nested DIVs are over a billion tests for 600 bytes.
TEST_F(ViewerTest, APageWhoseStyleWouldTakeLongToMatchIsSaidToBeTooLarge)
{
  // One rule with six compounds joined by descendant combinators, matched against a P inside 100
  // nested DIVs.
  std::string page = "<title>Styled</title><style>q div div div div div p{}</style>";
  for (int i = 0; i < 100; ++i) page += "<div>";
  WritePage(page + "<p>styled");
  CHalvorApp& viewer = Start(kPagePath);
  const std::string said = PaintedText(viewer);
  EXPECT_NE(said.find("페이지가 너무 큽니다."), std::string::npos) << said;
  EXPECT_EQ(viewer.Frame()->GetWindowText(), "Untitled - Viewer");
}

// A linked sheet counts as the page's own style does: the same six compounds in a sheet the page
// links are as much too large.
TEST_F(ViewerTest, APageWhoseLinkedSheetWouldTakeLongToMatchIsSaidToBeTooLarge)
{
  // The same rule, but read from a file the page links.
  drive.WriteFile("Vetra/TempE/costly.css", "q div div div div div p{}");
  std::string page = "<title>Styled</title><link rel=stylesheet href=\"costly.css\">";
  for (int i = 0; i < 100; ++i) page += "<div>";
  WritePage(page + "<p>styled");
  CHalvorApp& viewer = Start(kPagePath);
  const std::string said = PaintedText(viewer);
  EXPECT_NE(said.find("페이지가 너무 큽니다."), std::string::npos) << said;
  EXPECT_EQ(viewer.Frame()->GetWindowText(), "Untitled - Viewer");
}

// The PDF files the default printer ("PDF file" in a headless run) has written.
std::vector<fs::path> PrintedFiles(const vetra::testing::TempDrive& drive)
{
  std::vector<fs::path> files;
  // With an error code and no throw, a Prints folder that does not exist yet gives an empty list.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(drive / "Vetra/Prints", ec)) files.push_back(entry.path());
  return files;
}

TEST_F(ViewerTest, KeysPrintStopAndGoForwardOnly)
{
  WritePage("<title>A</title><a href=\"b.html\">to b</a>", "Vetra/TempE/a.html");
  WritePage("<title>B</title>b", "Vetra/TempE/b.html");
  CHalvorApp& viewer = Start("c:\\Vetra\\TempE\\a.html");
  // Going to b and back leaves b as a forward entry in the history, which alt+right uses below.
  viewer.View()->Navigate2("c:\\Vetra\\TempE\\b.html");
  viewer.View()->GoBack();
  vetra::ui::Pump();
  EXPECT_EQ(viewer.Frame()->GetWindowText(), "A - Viewer");

  const struct {
    const char* keys;
    const char* caption;
    std::size_t printed;
  } steps[] = {
      {"alt+left", "A - Viewer", 0}, {"f5", "A - Viewer", 0},        {"ctrl+o", "A - Viewer", 0},
      {"ctrl+p", "A - Viewer", 1},   {"alt+right", "B - Viewer", 1}, {"esc", "B - Viewer", 1},
  };
  for (const auto& step : steps) {
    // Printing asks first, so the dialog's answer must be queued before the key.
    if (std::string(step.keys) == "ctrl+p") vetra::ui::QueuePrintDialogAnswer({});
    vetra::ui::PressKeys(step.keys);
    vetra::ui::Pump();
    EXPECT_EQ(viewer.Frame()->GetWindowText(), step.caption) << step.keys;
    EXPECT_EQ(PrintedFiles(drive).size(), step.printed) << step.keys;
  }
  // None of these keys brought up a message box.
  EXPECT_TRUE(vetra::ui::MessageBoxLog().empty());
  const auto printed = PrintedFiles(drive);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(vetra::testing::ReadWholeFile(printed[0]).substr(0, 5), "%PDF-");

  // Without a page there is nothing to print.
  app.reset();
  vetra::ui::ResetForTests();
  // The drive keeps the earlier PDF, so a count still at 1 means nothing more was printed.
  Start("");
  vetra::ui::PressKeys("ctrl+p");
  vetra::ui::Pump();
  EXPECT_EQ(PrintedFiles(drive).size(), 1u);
}

TEST_F(ViewerTest, CtrlPAsksForThePrinterCopiesAndOrientationFirst)
{
  WritePage("<title>A</title><p>report</p>", "Vetra/TempE/a.html");
  Start("c:\\Vetra\\TempE\\a.html");
  // Cancel prints nothing.
  vetra::ui::QueuePrintDialogAnswer({.ok = false});
  vetra::ui::PressKeys("ctrl+p");
  vetra::ui::Pump();
  EXPECT_TRUE(PrintedFiles(drive).empty());
  // OK prints as chosen: two copies, landscape.
  vetra::ui::QueuePrintDialogAnswer({.ok = true, .printer = "PDF file", .copies = 2, .orientation = win::DMORIENT_LANDSCAPE});
  vetra::ui::PressKeys("ctrl+p");
  vetra::ui::Pump();
  const auto& shown = vetra::ui::PrintDialogLog();
  // The dialog was shown twice, both times as the print dialog and not page setup. The first was
  // cancelled and the second confirmed.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(shown[0].setup);
  EXPECT_FALSE(shown[0].ok);
  EXPECT_TRUE(shown[1].ok);
  const auto printed = PrintedFiles(drive);
  ASSERT_EQ(printed.size(), 1u);
  // Each copy is a page of the file; a landscape sheet is wider than it is high.
  const auto pages = vetra::print::testing::PdfPageSizes(printed[0]);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_GT(pages[0].width, pages[0].height);
}

TEST_F(ViewerTest, APrintThatCannotBeWrittenIsSaid)
{
  WritePage("<title>A</title><p>report</p>", "Vetra/TempE/a.html");
  Start("c:\\Vetra\\TempE\\a.html");
  vetra::ui::QueuePrintDialogAnswer({});
  {
    // While the disk is active, writes to the drive fail, and the scope ends right after the key
    // is handled.
    const vetra::testing::FullDisk disk(16);
    ASSERT_TRUE(disk.Active());
    vetra::ui::PressKeys("ctrl+p");
    vetra::ui::Pump();
  }
  // A failed print leaves no partial PDF behind, and the user gets exactly one message box with
  // the print failure text.
  EXPECT_TRUE(PrintedFiles(drive).empty());
  ASSERT_EQ(vetra::ui::MessageBoxLog().size(), 1u);
  EXPECT_EQ(vetra::ui::MessageBoxLog()[0].text, vetra::web::PrintFailedText());
}

TEST_F(ViewerTest, AFramesetKeepsItsTitleInTheCaptionAndCtrlPPrintsTheFrameWithTheKeys)
{
  WritePage("<html><head><title>Reports</title></head><frameset cols=\"50%,*\" border=0>"
            "<frame src=red.html name=menu><frame src=blue.html name=main></frameset></html>",
            "Vetra/TempE/a.html");
  WritePage("<title>Red</title><body bgcolor=red></body>", "Vetra/TempE/red.html");
  WritePage("<title>Blue</title><body bgcolor=blue></body>", "Vetra/TempE/blue.html");
  CHalvorApp& viewer = Start("c:\\Vetra\\TempE\\a.html");
  vetra::ui::Pump();
  // The caption is the frameset's title, not the title of either frame's page.
  EXPECT_EQ(viewer.Frame()->GetWindowText(), "Reports - Viewer");

  // Which colour the printed page shows a quarter and three quarters across, near its top.
  const auto printed = [&] {
    vetra::ui::QueuePrintDialogAnswer({});
    vetra::ui::PressKeys("ctrl+p");
    vetra::ui::Pump();
    const auto files = PrintedFiles(drive);
    EXPECT_EQ(files.size(), 1u);
    if (files.empty()) return std::string();
    const auto page = vetra::print::testing::RenderPdfPage(files[0], 1, 20);
    std::filesystem::remove(files[0]);
    const auto colour = [&](int x) {
      const long rgb = page.At(x, page.height / 10);
      // Red if the red byte is above 0x80, otherwise blue if the blue byte is. For example,
      // 0x0000FF gives "blue".
      return (rgb & 0xFF0000) > 0x800000 ? std::string("red") : (rgb & 0xFF) > 0x80 ? std::string("blue") : std::string("other");
    };
    return colour(page.width / 4) + " " + colour(page.width * 3 / 4);
  };
  // No frame has the keys: the whole window, both frames.
  EXPECT_EQ(printed(), "red blue");
  // A click gives the keys to the frame clicked: it alone prints.
  win::CHtmlView* view = viewer.View();
  ASSERT_NE(view->Frames(), nullptr);
  ASSERT_EQ(view->Frames()->Views().size(), 2u);
  // Clicking the second frame, blue, gives it the keys. It then fills the printed page, so both
  // points read "blue".
  vetra::ui::Click(*view->Frames()->Views()[1], {50, 50});
  EXPECT_EQ(printed(), "blue blue");
  EXPECT_EQ(viewer.Frame()->GetWindowText(), "Reports - Viewer");
}

TEST_F(ViewerTest, FollowingALinkLeavesThePageAndItsControl)
{
  WritePage(std::string("<body leftmargin=0 topmargin=0><object classid=\"clsid:") +
                vetra::web::testing::kWindowControlClsid +
                "\" width=50 height=20></object><br><a href=\"b.html\">next</a></body>",
            "Vetra/TempE/a.html");
  WritePage("<title>B</title>b", "Vetra/TempE/b.html");
  CHalvorApp& viewer = Start("c:\\Vetra\\TempE\\a.html");
  // With zero margins the 20-pixel-high control takes the first line, and the link sits just below
  // it.
  EXPECT_EQ(WindowControl::Log(), (std::vector<std::string>{"create 0,0,50,20"}));
  const win::HCURSOR hand = win::LoadCursor(nullptr, win::IDC_HAND);
  // Far from the link, the cursor is not the hand.
  vetra::ui::MoveMouse(*viewer.View(), {300, 300});
  EXPECT_NE(win::GetCursor(), hand);
  // Steps down 4 pixels at a time. A click must follow the link exactly where the cursor showed
  // the hand, and the loop ends once B is shown.
  for (int y = 20; y < 60 && viewer.Frame()->GetWindowText() != "B - Viewer"; y += 4) {
    vetra::ui::MoveMouse(*viewer.View(), {8, y});
    const bool overLink = win::GetCursor() == hand;
    vetra::ui::Click(*viewer.View(), {8, y});
    vetra::ui::Pump();
    EXPECT_EQ(overLink, viewer.Frame()->GetWindowText() == "B - Viewer") << y;
  }
  EXPECT_EQ(viewer.Frame()->GetWindowText(), "B - Viewer");
  // Leaving the page destroys its control.
  EXPECT_EQ(WindowControl::Log(), (std::vector<std::string>{"create 0,0,50,20", "destroy"}));
}

// Clicks down the left edge of the view until the caption changes (a link there was followed).
bool ClickDownTheLinks(CHalvorApp& viewer, const std::string& caption)
{
  // Waits for each click's page to finish loading before the next click. It gives up with false if
  // a wait fails, or after y reaches 80.
  for (int y = 4; y < 80 && viewer.Frame()->GetWindowText() != caption; y += 4) {
    vetra::ui::ClickAlone(*viewer.View(), {8, y});
    if (!RunUntil([&] { return !viewer.View()->PageHost()->Loading(); })) return false;
  }
  return viewer.Frame()->GetWindowText() == caption;
}

TEST_F(ViewerTest, AServersLoginHoldsItsCookieAcrossPagesAndNewWindowsAndCloseAsksFirst)
{
  vetra::web::testing::LoopbackServer server;
  // The login page asks for a name and password, and answers with the session's cookie; the
  // members' page is shown only with that cookie.
  server.Serve("/login.html", {.body = "<title>Login</title><body leftmargin=0 topmargin=0>"
                                       "<a href=\"members.html\">members</a></body>",
                               .extraHeaders = "Set-Cookie: SID=7; path=/\r\n",
                               .required = "Authorization: Basic a2ltOnJpZ2h0\r\n",
                               .realm = "Workshop"});
  server.Serve("/members.html", {.body = "<title>Members</title><body leftmargin=0 topmargin=0>"
                                         "<a href=\"report.html\" target=\"_blank\">report</a><br>"
                                         "<a href=\"bye.html\">bye</a></body>",
                                 .required = "Cookie: SID=7\r\n"});
  server.Serve("/bye.html", {.body = "<title>Bye</title><script>window.close();</script>"});
  std::vector<std::string> started;
  // Records each command in place of starting a process, so a new window's viewer is only seen as
  // its command line.
  const vetra::ProcessStarter previous = vetra::SetProcessStarterForTests([&](const std::string& command) {
    started.push_back(command);
    return true;
  });

  // The login dialog's answer is queued before Start, because the first request already needs it.
  vetra::ui::QueueLoginDialogAnswer({true, "kim", "right"});
  CHalvorApp& viewer = Start(server.Url("/login.html"));
  ASSERT_TRUE(RunUntil([&] { return !viewer.View()->PageHost()->Loading(); }));
  EXPECT_EQ(viewer.Frame()->GetWindowText(), "Login - Viewer");
  ASSERT_EQ(vetra::ui::LoginDialogLog().size(), 1u);
  EXPECT_EQ(vetra::ui::LoginDialogLog()[0].realm, "Workshop");

  // The members page is only served if the cookie from the login page is sent with the request.
  ASSERT_TRUE(ClickDownTheLinks(viewer, "Members - Viewer"));
  // A link to a new window starts a viewer of its own; this one stays where it is.
  for (int y = 4; y < 40 && started.empty(); y += 4) vetra::ui::ClickAlone(*viewer.View(), {8, y});
  EXPECT_EQ(started, std::vector<std::string>{"C:\\Vetra\\Fenmark\\Viewer.exe " + server.Url("/report.html")});
  EXPECT_EQ(viewer.Frame()->GetWindowText(), "Members - Viewer");

  // The page's window.close asks; No keeps the window, Yes closes it.
  vetra::ui::QueueMessageBoxAnswer(win::IDNO);
  ASSERT_TRUE(ClickDownTheLinks(viewer, "Bye - Viewer"));
  // Advances the clock so the page's request to close is acted on and its question is shown.
  vetra::ui::AdvanceClock(10);
  ASSERT_EQ(vetra::ui::MessageBoxLog().size(), 1u);
  EXPECT_NE(vetra::ui::MessageBoxLog()[0].text.find(vetra::Cp949("창을 닫으시겠습니까?")), std::string::npos);
  EXPECT_TRUE(viewer.Frame()->IsWindowVisible());
  vetra::ui::QueueMessageBoxAnswer(win::IDYES);
  // Loading the page again asks a second time, and this time Yes is queued.
  viewer.View()->Navigate2(server.Url("/bye.html"));
  ASSERT_TRUE(RunUntil([&] { return vetra::ui::MessageBoxLog().size() == 2; }));
  vetra::ui::Pump();
  // Answering Yes destroys the frame, so it no longer has a window handle.
  EXPECT_EQ(viewer.Frame()->GetSafeHwnd(), nullptr);
  vetra::SetProcessStarterForTests(previous);
}

TEST(ViewerProgram, RunsHeadlessWithASessionScriptAndWritesAScreenshot)
{
  vetra::testing::TempDrive drive;
  // Registers the test control module by path, so the page's control is one the program can load.
  ASSERT_TRUE(win::ControlLoader::RegisterModule(VIEWER_TEST_MODULE));
  drive.WriteFile("Vetra/TempE/ScriptTemp.html",
                  savedata::ViewerPage(1, vetra::Cp949("c:\\Vetra\\저장데이터\\Car 1.OSC"), "1234Temp.Osc"));
  const fs::path shot = drive / "viewer.png";
  // Waits 600 ms, past the half second after loading at which the page sets up its control, then
  // prints the caption, writes a screenshot and quits.
  drive.WriteFile("viewer.script", "wait 600\ncaption\nscreenshot " + shot.string() + "\nquit\n");
  const fs::path out = drive / "out.txt";
  const std::string command = "VETRA_HEADLESS=1 VETRA_SCRIPT='" + (drive / "viewer.script").string() + "' '" +
                              VIEWER_PROGRAM + "' 'c:\\Vetra\\TempE\\ScriptTemp.html' >'" + out.string() +
                              "' 2>'" + (drive / "err.txt").string() + "'";
  const int status = std::system(command.c_str());
  // The program must end by exiting, not by a signal, and with status 0.
  ASSERT_TRUE(WIFEXITED(status)) << vetra::testing::ReadWholeFile(drive / "err.txt");
  EXPECT_EQ(WEXITSTATUS(status), 0) << vetra::testing::ReadWholeFile(drive / "err.txt");
  // The caption command's only output is the caption and a newline.
  EXPECT_EQ(vetra::testing::ReadWholeFile(out), "Vetra 기록관리 : Car 1.OSC - Viewer\n");
  ASSERT_TRUE(fs::exists(shot));
  // Anything at 1000 bytes or below is taken as no real picture.
  EXPECT_GT(fs::file_size(shot), 1000u);
  // If the variable is set, the screenshot is copied there so it can be looked at after the run.
  if (const char* keep = std::getenv("VIEWER_KEEP_SCREENSHOT")) fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace halvor
