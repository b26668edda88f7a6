// On screen (SDL under the test's own X server), the viewer as a user runs it: Esc ends a page's
// script that keeps the window busy and the page stays; SIGTERM ends the viewer during a page's
// script, as closing it does (the working copy its viewer control holds goes), and during a long
// layout.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "common/savedata/conversion.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/testing/x_input.h"
#include "platform/base/text.h"

namespace halvor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

int RunShell(const std::string& command)
{
  return std::system(("export ASAN_OPTIONS=detect_leaks=0:halt_on_error=1; " + command).c_str());
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// The viewer of a drive laid out from this build, started on a page of the exchange folder with
// its traces in `output`; its process id is kept, and its exit status once it has ended.
class RunningViewer {
public:
  RunningViewer(const vetra::testing::TempDrive& drive, const std::string& page)
      : m_pid(drive / "viewer.pid"), m_status(drive / "viewer.status"), m_output(drive / "viewer.txt")
  {
    fs::remove(m_pid);
    fs::remove(m_status);
    const std::string viewer = (drive / "Vetra/Fenmark/Viewer.exe").string();
    EXPECT_EQ(RunShell("(VETRA_TRACE=1 sh -c 'echo $$ > \"$0\"; exec \"$1\" \"$2\"' '" + m_pid.string() + "' '" + viewer +
                       "' 'c:\\Vetra\\TempE\\" + page + "' >'" + m_output.string() + "' 2>&1; echo $? > '" +
                       m_status.string() + "') &"),
              0);
    EXPECT_TRUE(WaitFor([&] { return fs::exists(m_pid) && fs::file_size(m_pid) > 0; }, 10s));
  }

  std::string Output() const { return vetra::testing::ReadWholeFile(m_output); }
  bool Said(const std::string& text) const { return Output().find(text) != std::string::npos; }
  void Signal(int signal) const { ::kill(std::stoi(vetra::testing::ReadWholeFile(m_pid)), signal); }
  bool Ended() const { return fs::exists(m_status) && fs::file_size(m_status) > 0; }
  int ExitStatus() const { return std::stoi(vetra::testing::ReadWholeFile(m_status)); }

private:
  fs::path m_pid, m_status, m_output;
};

// How long a loaded machine may take over what a test waits for.
constexpr auto kLoaded = 60s;

// Answers the message box a page's alert shows (its caption the program's name) with Return, and
// waits until it has gone: the script that showed it goes on at once.
// The keyboard then goes back to the viewer's window, as a window manager would give it back.
bool AnswerAlert(const std::string& viewerWindow)
{
  const auto box = vetra::testing::WaitForXWindow("Viewer", kLoaded);
  if (!box) return false;
  if (!vetra::testing::Xdotool({"windowfocus", "--sync", *box}) || !vetra::testing::Xdotool({"key", "Return"})) return false;
  if (!WaitFor([] { return !vetra::testing::WaitForXWindow("Viewer", 0ms); }, kLoaded)) return false;
  return vetra::testing::Xdotool({"windowfocus", "--sync", viewerWindow}).has_value();
}

class StopOnScreen : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_NE(std::getenv("VETRA_TEST_ON_SCREEN"), nullptr) << "runs under scripts/on-screen";
    ASSERT_EQ(RunShell("'" VETRA_SETUP_PROGRAM "' --build '" VETRA_BUILD_FOLDER "' >/dev/null"), 0);
  }

  vetra::testing::TempDrive drive;
};

TEST_F(StopOnScreen, EscEndsTheBusyScriptThePageStaysAndSigtermEndsTheViewerLikeClosingIt)
{
  // The oscilloscope viewer on a working copy of the drive's sample, and a script that, a second
  // after the page is in and every three seconds after, keeps the window busy for ever: each time
  // it says so first (an alert), so that the test knows it is at work.
  ASSERT_FALSE(savedata::Extract(vetra::Cp949("c:\\Vetra\\저장데이터\\Sample.OSC"), "1234Temp.Osc"));
  const fs::path workingCopy = drive / "Vetra/TempE/1234Temp.Osc";
  ASSERT_TRUE(fs::exists(workingCopy));
  drive.WriteFile("Vetra/TempE/busy.html",
                  "<html><head><title>Busy</title></head><body>"
                  "<object id=\"T\" width=1017 height=708 classid=\"clsid:5DBCF725-08DD-4B2D-B8C4-714DF8E6956C\"></object>"
                  "<script>T.ReloadMode = 0; T.DataFileName = \"1234Temp.Osc\"; T.RunOcx = 1;"
                  " setTimeout(function () { setInterval(function () { alert('again'); for (;;) {} }, 3000);"
                  " alert('busy'); for (;;) {} }, 1000);"
                  "</script></body></html>");
  RunningViewer viewer(drive, "busy.html");
  const auto window = vetra::testing::WaitForXWindow("Busy - Viewer", kLoaded);
  ASSERT_TRUE(window) << viewer.Output();
  ASSERT_TRUE(AnswerAlert(*window)) << viewer.Output();  // the page's script at work from here

  // The user presses Esc: the script ends long before its time is up, and the page stays.
  ASSERT_TRUE(vetra::testing::Xdotool({"mousemove", "--sync", "500", "400"}));
  ASSERT_TRUE(vetra::testing::Xdotool({"key", "Escape"}));
  EXPECT_TRUE(WaitFor([&] { return viewer.Said("stopped by the user (Esc)"); }, kLoaded)) << viewer.Output();
  EXPECT_FALSE(viewer.Said("execution timeout")) << viewer.Output();
  EXPECT_FALSE(viewer.Ended()) << viewer.Output();
  EXPECT_TRUE(vetra::testing::WaitForXWindow("Busy - Viewer", 1s));

  // The script is at it again; the desktop session ends: the viewer ends at once, as closing it
  // would, and its control takes its working copy with it.
  ASSERT_TRUE(AnswerAlert(*window)) << viewer.Output();
  viewer.Signal(SIGTERM);
  ASSERT_TRUE(WaitFor([&] { return viewer.Ended(); }, kLoaded)) << "still running\n" << viewer.Output();
  EXPECT_EQ(viewer.ExitStatus(), 128 + SIGTERM) << viewer.Output();
  EXPECT_TRUE(viewer.Said("stopped, the program is ending")) << viewer.Output();
  EXPECT_FALSE(fs::exists(workingCopy)) << viewer.Output();
  EXPECT_FALSE(viewer.Said("Sanitizer")) << viewer.Output();
}

TEST_F(StopOnScreen, SigtermEndsTheViewerDuringALongLayout)
{
  // Tables nested twenty deep take minutes to lay out where each level lays its cells out more
  // than once.
  std::string page = "<html><head><title>Deep</title></head><body>";
  for (int i = 0; i < 20; ++i) page += "<table border=1><tr><td>cell " + std::to_string(i) + "</td><td>";
  page += "deepest";
  for (int i = 0; i < 20; ++i) page += "</td></tr></table>";
  drive.WriteFile("Vetra/TempE/deep.html", page + "</body></html>");
  RunningViewer viewer(drive, "deep.html");
  // The window takes the page's title once the page is read: its layout comes next.
  ASSERT_TRUE(vetra::testing::WaitForXWindow("Deep - Viewer", kLoaded)) << viewer.Output();
  viewer.Signal(SIGINT);  // Ctrl+C at the terminal
  ASSERT_TRUE(WaitFor([&] { return viewer.Ended(); }, kLoaded)) << "still running\n" << viewer.Output();
  EXPECT_EQ(viewer.ExitStatus(), 128 + SIGINT) << viewer.Output();
  EXPECT_FALSE(viewer.Said("Sanitizer")) << viewer.Output();
}

}  // namespace
}  // namespace halvor
