/*
 * Tests the session script runner and headless running: a script started against a main window
 * drives clicks, typed text, answers to message boxes and text prompts, waits, screenshots and
 * caption printing until its quit line ends the message loop. A script folder named in the
 * environment gives one script per program name, and a headless program with no script ends at a
 * time limit. The demo program is also run as a child process, once with a script and once on a
 * display that cannot be opened, and its output and exit status are checked.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/clock.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/testing/x_private_server.h"
#include "platform/base/text.h"
#include "platform/ui/app.h"
#include "platform/ui/script.h"
#include "platform/ui/text_prompt.h"
#include "platform/ui/testing.h"
#include "platform/ui/tests/probe.h"

namespace {

using namespace win;
using vetra::ui::testing::MessageLog;
using vetra::ui::testing::Probe;

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // A file shorter than 24 bytes, or without the letters PNG at bytes 1 to 3, gives {0, 0}, which
  // none of the size checks below accept.
  if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
  // Width and height are big-endian 32-bit numbers at bytes 16 and 20 of the PNG header; the bytes
  // 00 00 00 C8 read as 200.
  auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  return {be32(16), be32(20)};
}

class Scripts : public ::testing::Test {
protected:
  void SetUp() override { vetra::ui::ResetForTests(); }
  void TearDown() override
  {
    vetra::ui::ResetForTests();
    // Tests point the slot at a window on their own stack, so clearing it keeps later tests from
    // reaching a window that no longer exists.
    detail::MainWindowSlot() = nullptr;
  }
  vetra::testing::TempDrive drive;
};

// Answers a click with a question and remembers the answer.
class Asker : public Probe {
public:
  using Probe::Probe;
  // The script's answer line is given before its click, so the question this click raises is
  // answered with No rather than waiting for a user.
  void OnLButtonUp(UINT, CPoint) override { answer = MessageBox("Go on?", "Asker", MB_YESNO); }
  void OnChar(UINT ch, UINT, UINT) override { typed += static_cast<char>(ch); }
  int answer = 0;
  std::string typed;
};

TEST_F(Scripts, ScriptDrivesAWindowAndWritesAScreenshot)
{
  MessageLog log;
  Asker window("asker", log);
  ASSERT_TRUE(window.CreateEx(0, "Probe", "Script target", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                              CRect(100, 100, 300, 220), nullptr, 0));
  window.SetFocus();
  detail::MainWindowSlot() = &window;
  const std::filesystem::path shot = drive.Root() / "shot.png";
  // Order matters: the answer is queued before the click that asks, the wait makes the run last at
  // least 250 ms, and the screenshot covers the 200 by 120 window rectangle.
  vetra::ui::StartSessionScript(vetra::ui::SessionScript(
      "# comments and blank lines are skipped\n\n"
      "answer IDNO\n"
      "click 20 30\n"
      "type 가a\n"
      "wait 250\n"
      "screenshot " + shot.string() + "\n"
      "caption\n"
      "quit\n",
      "test.script"));
  const std::uint64_t start = vetra::MonotonicMs();
  ::testing::internal::CaptureStdout();
  // Runs until the script's quit line ends the loop; the caption line prints the main window's
  // title to stdout, which is captured here.
  while (AfxPumpMessage()) {
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Script target\n");
  EXPECT_EQ(window.answer, IDNO);
  EXPECT_EQ(window.typed, vetra::Cp949("가a"));
  EXPECT_GE(vetra::MonotonicMs() - start, 250u);
  EXPECT_NE(std::find(log.begin(), log.end(), "asker down 20,30"), log.end());  // client coordinates
  EXPECT_EQ(PngSize(shot), (std::pair<int, int>{200, 120}));
}

TEST_F(Scripts, ScriptAnswersTextPrompts)
{
  MessageLog log;
  Probe window("prompted", log);
  ASSERT_TRUE(window.CreateTop(CRect(0, 0, 50, 50)));
  detail::MainWindowSlot() = &window;
  // The loop ends before any prompt is made, so the two prompt answers are held and handed out in
  // order to the later PromptForText calls.
  vetra::ui::StartSessionScript(vetra::ui::SessionScript("prompt 차량 1\nprompt cancel\nquit\n", "test.script"));
  while (AfxPumpMessage()) {
  }
  EXPECT_EQ(PromptForText(&window, "Viewer", "Name?", ""), vetra::Cp949("차량 1"));
  EXPECT_EQ(PromptForText(&window, "Viewer", "Again?", "x"), std::nullopt);
  EXPECT_EQ(PromptForText(&window, "Viewer", "Unanswered?", "x"), std::nullopt);  // headless: cancelled
}

TEST_F(Scripts, ScriptFolderHoldsOneScriptPerProgram)
{
  std::filesystem::create_directories(drive.Root() / "road");
  std::ofstream(drive.Root() / "road" / "Lumbrel.script") << "quit\n";
  // The folder holds only Lumbrel.script, so only a program of that name gets a script.
  setenv("VETRA_SCRIPT", (drive.Root() / "road").c_str(), 1);
  const struct {
    const char* program;
    bool runsScript;
  } cases[] = {{"Lumbrel", true}, {"Viewer", false}};
  for (const auto& c : cases) {
    // Stopping first means a script left from the previous case cannot make this case pass.
    vetra::ui::StopSessionScript();
    vetra::ui::StartSessionScriptFromEnvironment(c.program);
    EXPECT_EQ(vetra::ui::ActiveSessionScript() != nullptr, c.runsScript) << c.program;
  }
  unsetenv("VETRA_SCRIPT");
}

TEST_F(Scripts, HeadlessProgramWithoutScriptEndsAtTheLimit)
{
  MessageLog log;
  Probe window("idle", log);
  ASSERT_TRUE(window.CreateTop(CRect(0, 0, 50, 50)));
  window.SetTimer(1, 1000);
  vetra::ui::SetHeadlessLimitMs(3000);
  vetra::ui::RestartHeadlessLimit();
  const std::uint64_t start = vetra::MonotonicMs();
  while (AfxPumpMessage()) {
  }
  // The check expects the limit to end the loop at exactly 3000 ms on the clock MonotonicMs reads,
  // and the 1000 ms timer to tick three times within it.
  EXPECT_EQ(vetra::MonotonicMs() - start, 3000u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "idle timer 1"), 3);
  // Sets the limit to 5000 ms so that later tests do not run with the 3000 ms one.
  vetra::ui::SetHeadlessLimitMs(5000);
}

TEST_F(Scripts, DemoProgramRunsAScriptEndToEnd)
{
  const std::filesystem::path demo = VETRA_UI_DEMO_PATH;
  const std::filesystem::path shot = drive.Root() / "demo.png";
  const std::filesystem::path script = drive.Root() / "demo.script";
  std::ofstream(script) << "answer IDNO\nclick 60 34\nclick 100 100\ntype 안녕\nscreenshot " << shot.string()
                        << "\ncaption\nquit\n";
  const std::filesystem::path out = drive.Root() / "out.txt";
  const std::string command = "VETRA_HEADLESS=1 VETRA_SCRIPT='" + script.string() + "' '" + demo.string() +
                              "' > '" + out.string() + "' 2>&1";
  // The demo runs as a child process, headless, with its stdout and stderr both written to
  // out.txt.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(output.find("[UI demo] 안녕하세요?"), std::string::npos) << output;  // the message box, in UTF-8
  EXPECT_NE(output.find("UI demo\n"), std::string::npos) << output;
  const auto [width, height] = PngSize(shot);
  // Read as a 400 by 240 area with 3 pixels added on each side and 19 more in height, this gives
  // 406 by 265.
  EXPECT_EQ(width, 400 + 2 * 3);
  EXPECT_EQ(height, 240 + 2 * 3 + 19);
}

// A display that is named but cannot be opened is said, and the program ends: it never runs
// unseen (a hidden window would keep what it holds, and the user would never see it).
TEST_F(Scripts, ANamedDisplayThatCannotBeOpenedIsSaidAndTheProgramEnds)
{
  const std::string display = vetra::testing::DisplayThatIsNotThere();
  const std::filesystem::path script = drive.Root() / "demo.script";
  std::ofstream(script) << "wait 100\ncaption\nquit\n";
  const std::filesystem::path out = drive.Root() / "out.txt";
  // Unsetting VETRA_HEADLESS and WAYLAND_DISPLAY leaves DISPLAY as the only way the demo can show
  // itself.
  const std::string command = "env -u VETRA_HEADLESS -u WAYLAND_DISPLAY DISPLAY=" + display + " VETRA_SCRIPT='" +
                              script.string() + "' '" VETRA_UI_DEMO_PATH "' > '" + out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_NE(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("cannot open display " + display), std::string::npos) << output;
  // The demo's caption line would print "UI demo", so finding it would mean the script ran without
  // a display.
  EXPECT_EQ(output.find("UI demo\n"), std::string::npos) << "it ran unseen\n" << output;
}

}  // namespace
