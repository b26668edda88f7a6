// Headless, a session script is the user: the dialogs a page brings up (the login dialog, the
// text prompt) and the context menus show to it as they show on screen and take its typing, keys
// and clicks. Without a script, or once the script has nothing more to do, nobody is there to ask
// and they are cancelled at once.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/ui/app.h"
#include "platform/ui/edit.h"
#include "platform/ui/login_dialog.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/script.h"
#include "platform/ui/testing.h"
#include "platform/ui/text_prompt.h"
#include "platform/ui/tests/probe.h"

namespace {

using namespace win;
using vetra::Cp949;
using vetra::ui::testing::MessageLog;
using vetra::ui::testing::Probe;

class ScriptedDialogs : public ::testing::Test {
protected:
  void SetUp() override { Restart(); }
  void TearDown() override
  {
    vetra::ui::ResetForTests();
    detail::MainWindowSlot() = nullptr;
  }
  // A fresh window system with the owner as the program's main window.
  void Restart()
  {
    vetra::ui::ResetForTests();
    ASSERT_TRUE(owner.CreateTop(CRect(0, 0, 640, 480), WS_POPUP | WS_CAPTION | WS_VISIBLE));
    detail::MainWindowSlot() = &owner;
  }
  static void Drive(const std::string& script)
  {
    vetra::ui::StartSessionScript(vetra::ui::SessionScript(script, "dialog.script"));
  }

  MessageLog log;
  Probe owner{"owner", log};
};

// The login dialog's buttons, centred over the owner, in the owner's client area.
constexpr const char* kClickOk = "click 359 297\n";
constexpr const char* kClickCancel = "click 467 297\n";

TEST_F(ScriptedDialogs, TheLoginDialogTakesTheScriptsTypingKeysAndClicks)
{
  const struct {
    const char* name;
    std::string script;
    bool ok;
    std::string user, password;
  } cases[] = {
      {"enter", "type kim\nkey tab\ntype right\nkey return\n", true, "kim", "right"},
      {"OK clicked", std::string("type kim\nkey tab\ntype right\n") + kClickOk, true, "kim", "right"},
      {"Korean", "type 정비\nkey tab\ntype 암호1\nkey return\n", true, Cp949("정비"), Cp949("암호1")},
      {"esc", "type kim\nkey esc\n", false, "", ""},
      {"Cancel clicked", std::string("type kim\nkey tab\ntype right\n") + kClickCancel, false, "", ""},
  };
  for (const auto& c : cases) {
    Drive(c.script + "quit\n");
    std::string user, password;
    EXPECT_EQ(vetra::ui::AskLogin(&owner, "http://127.0.0.1:80", "Workshop", user, password), c.ok) << c.name;
    EXPECT_EQ(user, c.user) << c.name;
    EXPECT_EQ(password, c.password) << c.name;
    // The script's own keys or click ended the dialog, not the end of the program.
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << c.name;
    // The owner has its keyboard back for the script's next lines.
    EXPECT_EQ(CWnd::GetActiveWindow(), &owner) << c.name;
    Restart();
  }
}

TEST_F(ScriptedDialogs, WithNobodyToAskTheLoginAndThePromptAreCancelledAtOnce)
{
  const struct {
    const char* name;
    std::optional<std::string> script;  // run to its end before the dialog comes up
  } cases[] = {
      {"no script", std::nullopt},
      {"a script that has run out", "wait 100\ncaption\n# done\n\n"},
  };
  for (const auto& c : cases) {
    if (c.script) {
      Drive(*c.script);
      ::testing::internal::CaptureStdout();
      for (int step = 0; step < 2; ++step) {
        vetra::ui::AdvanceClock(100);
        vetra::ui::ActiveSessionScript()->Next();
      }
      ::testing::internal::GetCapturedStdout();
    }
    const std::uint64_t start = vetra::MonotonicMs();
    std::string user = "kept", password = "kept";
    EXPECT_FALSE(vetra::ui::AskLogin(&owner, "http://127.0.0.1:80", "Workshop", user, password)) << c.name;
    EXPECT_EQ(user, "kept") << c.name;
    EXPECT_EQ(PromptForText(&owner, "Viewer", "Name?", "x"), std::nullopt) << c.name;
    EXPECT_EQ(vetra::MonotonicMs(), start) << c.name;
    EXPECT_EQ(vetra::ui::LoginDialogLog().size(), 1u) << c.name;
    Restart();
  }
}

TEST_F(ScriptedDialogs, ALoginDialogTheScriptLeavesUnansweredEndsWithTheProgram)
{
  // The script runs out with the dialog up; as any headless program whose script has ended, the
  // program ends after the headless limit, and the dialog with it.
  vetra::ui::SetHeadlessLimitMs(2000);
  Drive("type kim\n");
  std::string user, password;
  EXPECT_FALSE(vetra::ui::AskLogin(&owner, "http://127.0.0.1:80", "Workshop", user, password));
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT);  // left for the main loop
  vetra::ui::SetHeadlessLimitMs(5000);
}

TEST_F(ScriptedDialogs, ThePromptTakesTheScriptsTyping)
{
  Drive("type 차량 1\nkey return\nkey esc\nquit\n");
  EXPECT_EQ(PromptForText(&owner, "Viewer", "Name?", ""), Cp949("차량 1"));
  EXPECT_EQ(PromptForText(&owner, "Viewer", "Again?", "x"), std::nullopt);  // Esc
  // An answer the script queued is taken before the dialog would show.
  Drive("prompt 둘\nquit\n");
  vetra::ui::ActiveSessionScript()->Next();
  EXPECT_EQ(PromptForText(&owner, "Viewer", "Name?", ""), Cp949("둘"));
}

TEST_F(ScriptedDialogs, AContextMenuTakesTheScriptsKeysAndClicks)
{
  // An edit box's right-click menu, worked as on screen: its letter or a click on an entry
  // chooses, a click outside closes it.
  const struct {
    const char* name;
    const char* script;
    std::pair<int, int> selection;
    const char* text;
  } cases[] = {
      {"menu letter", "click 20 10 right\nkey a\nquit\n", {0, 3}, "kim"},
      {"entry clicked", "click 20 10 right\nclick 60 130\nquit\n", {0, 3}, "kim"},
      {"closed by Esc", "click 20 10 right\nkey esc\nkey a\nquit\n", {4, 4}, "kima"},
  };
  for (const auto& c : cases) {
    CEdit box;
    ASSERT_TRUE(box.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 5, 200, 25), &owner, 1000));
    box.SetWindowText("kim");
    box.SetFocus();
    box.SetSel(3, 3);
    Drive(c.script);
    while (AfxPumpMessage()) {
    }
    int start = 0, end = 0;
    box.GetSel(start, end);
    EXPECT_EQ(std::make_pair(start, end), c.selection) << c.name;
    EXPECT_EQ(box.GetWindowText(), c.text) << c.name;
    ASSERT_FALSE(vetra::ui::PopupMenuLog().empty()) << c.name;
    box.DestroyWindow();
    Restart();
  }
}

}  // namespace
