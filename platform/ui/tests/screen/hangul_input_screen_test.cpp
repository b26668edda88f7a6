// Typing through the desktop's input method (IBus with the Korean engine, started in Latin mode
// as a desktop has it): a window that asks for Hangul input gets Hangul at once, the user's
// Han/Eng switch still works and is read back, a composition the keyboard leaves ends in its
// own window, and a daemon that stops answering (or answers late) holds nothing up.
#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/base/text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/ime.h"
#include "platform/ui/styles.h"
#include "platform/ui/tests/screen/screen_fixture.h"
#include "platform/ui/tests/screen/daemon_composes.h"

namespace vetra::ui::testing {
namespace {

class Panel : public win::CWnd {
public:
  bool Make()
  {
    return CreateEx(0, "Panel", "hangul", win::WS_POPUP | win::WS_VISIBLE, win::CRect(100, 100, 500, 260), nullptr, 0) != 0;
  }
};

// The daemon of the test's desktop, stopped or ended by a test.
class Daemon {
public:
  Daemon() : m_pid(std::getenv("VETRA_TEST_IBUS_PID") ? std::getenv("VETRA_TEST_IBUS_PID") : "") {}
  ~Daemon() { Signal("CONT"); }
  bool Known() const { return !m_pid.empty(); }
  bool Signal(const std::string& name) const
  {
    return Known() && std::system(("kill -" + name + " " + m_pid + " 2>/dev/null").c_str()) == 0;
  }

private:
  std::string m_pid;
};

// How long the desktop's daemon and the program may take over what a test waits for, on a
// loaded machine.
constexpr auto kAnswer = std::chrono::seconds(30);

class HangulInputOnScreen : public ScreenFixture {
protected:
  void SetUp() override
  {
    ScreenFixture::SetUp();
    ASSERT_TRUE(panel.Make());
    ASSERT_TRUE(first.Create(win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER, win::CRect(10, 10, 390, 40), &panel, 1));
    ASSERT_TRUE(second.Create(win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER, win::CRect(10, 60, 390, 90), &panel, 2));
    panel.SetActiveWindow();
    ASSERT_FALSE(XWindowOf(panel).empty());
    // Keyboard input goes to the window under the pointer when no window manager gives focus.
    ASSERT_TRUE(vetra::testing::Xdotool({"mousemove", "--sync", "300", "230"}));
  }
  void TearDown() override
  {
    panel.DestroyWindow();
    ScreenFixture::TearDown();
  }

  static void SetNative(win::CWnd& edit, bool native)
  {
    const win::HIMC context = win::ImmGetContext(edit.GetSafeHwnd());
    win::ImmSetConversionStatus(context, native ? win::IME_CMODE_NATIVE : win::IME_CMODE_ALPHANUMERIC,
                                win::IME_SMODE_CONVERSATION);
    win::ImmReleaseContext(edit.GetSafeHwnd(), context);
  }

  static bool Native(win::CWnd& edit)
  {
    win::DWORD conversion = 0, sentence = 0;
    win::ImmGetConversionStatus(win::ImmGetContext(edit.GetSafeHwnd()), &conversion, &sentence);
    return (conversion & win::IME_CMODE_NATIVE) != 0;
  }

  // The box gets the keyboard and Hangul input, and the keys typed stand composed in it.
  bool ComposeInHangul(win::CEdit& edit, const std::string& keys, const std::string& utf8)
  {
    edit.SetFocus();
    SetNative(edit, true);
    return vetra::testing::Xdotool({"type", "--delay", "30", keys}) && Composing(utf8);
  }

  static bool Composing(const std::string& utf8)
  {
    return RunUntil([&] { return win::detail::WindowSystem::Get().composition == Cp949(utf8); }, kAnswer);
  }

  bool Type(const std::string& keys, win::CEdit& edit, const std::string& utf8)
  {
    if (!vetra::testing::Xdotool({"type", "--delay", "30", keys})) return false;
    return RunUntil([&] { return edit.GetWindowText() == Cp949(utf8); }, kAnswer);
  }

  // Waits until the daemon has the program's keys (again): daemon_composes.h.
  bool WaitUntilTheDaemonComposes(win::CEdit& edit)
  {
    return testing::WaitUntilTheDaemonComposes(
        edit, [](const std::function<bool()>& done, std::chrono::milliseconds timeout) { return RunUntil(done, timeout); },
        kAnswer);
  }

  Panel panel;
  win::CEdit first;
  win::CEdit second;
};

TEST_F(HangulInputOnScreen, ABoxSetToHangulTypesHangulAtOnceAndTheUsersSwitchGoesBack)
{
  first.SetFocus();
  SetNative(first, true);
  ASSERT_TRUE(Type("rks1", first, "간1")) << Utf8(first.GetWindowText());
  EXPECT_TRUE(Native(first));
  // The user's Han/Eng switch of the Korean engine.
  ASSERT_TRUE(vetra::testing::Xdotool({"key", "shift+space"}));
  ASSERT_TRUE(RunUntil([&] { return !Native(first); }, kAnswer)) << "the switch was not read back";
  ASSERT_TRUE(Type("rks", first, "간1rks")) << Utf8(first.GetWindowText());
}

TEST_F(HangulInputOnScreen, ABoxThatAsksNothingKeepsTheInputMethodAsItIs)
{
  second.SetFocus();
  ASSERT_TRUE(Type("rks1", second, "rks1")) << Utf8(second.GetWindowText());
  // Coming to a box set to Hangul switches; leaving it for one that asks nothing does not.
  SetNative(first, true);
  first.SetFocus();
  ASSERT_TRUE(Type("dkf1", first, "알1")) << Utf8(first.GetWindowText());
  second.SetFocus();
  ASSERT_TRUE(Type("gks1", second, "rks1한1")) << Utf8(second.GetWindowText());
  // A box set back to Latin gets Latin.
  SetNative(second, false);
  ASSERT_TRUE(Type("rk", second, "rks1한1rk")) << Utf8(second.GetWindowText());
}

TEST_F(HangulInputOnScreen, ACompositionTheKeyboardLeavesEndsInItsOwnBox)
{
  ASSERT_TRUE(ComposeInHangul(first, "rk", "가"));
  EXPECT_EQ(first.GetWindowText(), "");
  second.SetFocus();
  ASSERT_TRUE(RunUntil([&] { return first.GetWindowText() == Cp949("가"); }, kAnswer))
      << Utf8(first.GetWindowText());
  // The keyboard is still in Hangul mode there: the next syllable starts afresh.
  ASSERT_TRUE(Type("dkf1", second, "알1")) << Utf8(second.GetWindowText());
  EXPECT_EQ(first.GetWindowText(), Cp949("가"));
}

TEST_F(HangulInputOnScreen, AClickWhileComposingEndsTheCompositionWhereItWasMade)
{
  first.SetWindowText("ab");
  first.SetSel(2, 2);
  ASSERT_TRUE(ComposeInHangul(first, "rks", "간"));
  // A click at the start of the same box: the syllable stays at the end, the caret goes to the start.
  win::CRect box;
  first.GetWindowRect(&box);
  ASSERT_TRUE(vetra::testing::Xdotool({"mousemove", "--sync", std::to_string(box.left + 2), std::to_string(box.top + 10),
                                       "click", "1"}));
  ASSERT_TRUE(Type("dkf1", first, "알1ab간")) << Utf8(first.GetWindowText());
}

TEST_F(HangulInputOnScreen, ACompositionEndsWithTheBoxItWasMadeIn)
{
  ASSERT_TRUE(ComposeInHangul(first, "rk", "가"));
  // The box goes (its dialog closed) with the keyboard in it: what it composed goes with it.
  first.DestroyWindow();
  second.SetFocus();
  ASSERT_TRUE(Type("dkf1", second, "알1")) << Utf8(second.GetWindowText());
}

// A window that draws no composition (no edit box) and notes the characters it gets.
class CharWindow : public win::CWnd {
public:
  win::LRESULT WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
  {
    if (message == win::WM_CHAR) typed.push_back(static_cast<char>(wParam));
    if (message == win::WM_KEYUP && wParam == win::VK_SHIFT) ++shiftsReleased;
    return win::CWnd::WindowProc(message, wParam, lParam);
  }
  std::string typed;
  int shiftsReleased = 0;
};

TEST_F(HangulInputOnScreen, AWindowThatDrawsNoCompositionLeavesItToTheDesktopAndGetsTheText)
{
  CharWindow list;
  ASSERT_TRUE(list.Create(nullptr, "", win::WS_CHILD | win::WS_VISIBLE, win::CRect(10, 100, 390, 150), &panel, 3));
  list.SetFocus();
  SetNative(list, true);
  // No composition shows in the window system while the syllable is made, up to the key that ends it.
  ASSERT_TRUE(vetra::testing::Xdotool({"type", "--delay", "30", "rk1"}));
  bool composedHere = false;
  EXPECT_TRUE(RunUntil([&] {
    composedHere = composedHere || !win::detail::WindowSystem::Get().composition.empty();
    return list.typed == Cp949("가") + "1";
  }, kAnswer)) << Utf8(list.typed);
  EXPECT_FALSE(composedHere);
  // A syllable left open there ends there as the keyboard goes to an edit box, which draws the
  // composition again.
  // The program hands the daemon one key at a time and waits for its answer: once a Shift after
  // the syllable's keys has reached the window, the daemon holds the syllable.
  ASSERT_TRUE(vetra::testing::Xdotool({"type", "--delay", "30", "gk"}));
  ASSERT_TRUE(vetra::testing::Xdotool({"key", "shift"}));
  ASSERT_TRUE(RunUntil([&] { return list.shiftsReleased > 0; }, kAnswer));
  first.SetFocus();
  EXPECT_TRUE(RunUntil([&] { return list.typed == Cp949("가") + "1" + Cp949("하"); }, kAnswer))
      << Utf8(list.typed);
  ASSERT_TRUE(vetra::testing::Xdotool({"type", "--delay", "30", "rk"}));
  EXPECT_TRUE(Composing("가"));
  EXPECT_EQ(first.GetWindowText(), "");
}

// A drop-down list with an edit field (the unit dialog's), its list down: Hangul is composed in the
// field, and Return ends the syllable there and closes the list.
TEST_F(HangulInputOnScreen, AnEditableListComposesHangulInItsFieldWhileItsListIsDown)
{
  win::CComboBox combo;
  ASSERT_TRUE(combo.Create(win::WS_VISIBLE | win::WS_VSCROLL | win::CBS_DROPDOWN, win::CRect(10, 100, 150, 220), &panel, 4));
  for (const char* unit : {"kpa", "bar", "kg/cm2", "mHg"}) combo.AddString(unit);
  combo.AddString(Cp949("V(전압)").c_str());
  combo.AddString("psi");
  combo.SetCurSel(3);
  combo.SetFocus();
  win::CWnd* field = win::CWnd::GetFocus();
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(field->GetParent(), &combo);
  SetNative(*field, true);
  ASSERT_TRUE(vetra::testing::Xdotool({"key", "F4"}));
  ASSERT_TRUE(RunUntil([&] { return combo.GetDroppedState() != 0; }, kAnswer));
  ASSERT_TRUE(vetra::testing::Xdotool({"type", "--delay", "30", "rk"}));
  EXPECT_TRUE(Composing("가")) << Utf8(field->GetWindowText());
  EXPECT_TRUE(combo.GetDroppedState());
  ASSERT_TRUE(vetra::testing::Xdotool({"key", "Return"}));
  EXPECT_TRUE(RunUntil([&] { return !combo.GetDroppedState() && field->GetWindowText() == Cp949("가"); },
                       kAnswer))
      << Utf8(field->GetWindowText());
  EXPECT_EQ(win::detail::WindowSystem::Get().composition, "");
}

TEST_F(HangulInputOnScreen, TypingGoesOnWhenTheDaemonStopsAnswering)
{
  Daemon daemon;
  ASSERT_TRUE(daemon.Known()) << "run under scripts/on-screen --ibus-hangul";
  ASSERT_TRUE(ComposeInHangul(first, "rks1rk", "가"));
  EXPECT_EQ(first.GetWindowText(), Cp949("간1"));
  // Stopped, the daemon holds the first key a moment; the keys are then the program's own, in
  // order and none lost, and the syllable on the screen stays typed.
  // Ten keys, each pressed and released: held each for the daemon's second, they would take
  // twenty; the bound leaves a loaded machine room on both sides.
  ASSERT_TRUE(daemon.Signal("STOP"));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Type("abcdefghij", first, "간1가abcdefghij")) << Utf8(first.GetWindowText());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // Answering again, the daemon is taken up again, with the mode the box asked for; what it
  // still had to say about the keys it held reaches nobody.
  ASSERT_TRUE(daemon.Signal("CONT"));
  ASSERT_TRUE(WaitUntilTheDaemonComposes(first)) << Utf8(first.GetWindowText());
  ASSERT_TRUE(Type("dkf1", first, "간1가abcdefghij알1")) << Utf8(first.GetWindowText());
  EXPECT_EQ(first.GetWindowText(), Cp949("간1가abcdefghij알1"));
  EXPECT_EQ(win::detail::WindowSystem::Get().composition, "");
}

TEST_F(HangulInputOnScreen, TypingGoesOnWhenTheDaemonEnds)
{
  Daemon daemon;
  ASSERT_TRUE(daemon.Known()) << "run under scripts/on-screen --ibus-hangul";
  ASSERT_TRUE(ComposeInHangul(first, "rk", "가"));
  ASSERT_TRUE(daemon.Signal("TERM"));
  // The syllable on the screen stays typed; what is typed next arrives as typed.
  ASSERT_TRUE(Type("abc", first, "가abc")) << Utf8(first.GetWindowText());
  EXPECT_EQ(win::detail::WindowSystem::Get().composition, "");
  // The desktop starts its daemon again: the box asked for Hangul, and gets it again.
  ASSERT_EQ(std::system("ibus-daemon --daemonize --panel=disable --emoji-extension=disable --config=/usr/libexec/ibus-memconf "
                        "--cache=none >/dev/null 2>&1"),
            0);
  ASSERT_EQ(std::system("for i in $(seq 600); do ibus engine hangul >/dev/null 2>&1 && exit 0; sleep 0.1; done; exit 1"), 0);
  ASSERT_TRUE(WaitUntilTheDaemonComposes(first)) << Utf8(first.GetWindowText());
  ASSERT_TRUE(Type("rks1", first, "가abc간1")) << Utf8(first.GetWindowText());
}

// The daemon frozen (it accepts connections and never answers) as the program starts.
class HangulInputAfterASilentStart : public HangulInputOnScreen {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(daemon.Known()) << "run under scripts/on-screen --ibus-hangul";
    ASSERT_TRUE(daemon.Signal("STOP"));
    const auto start = std::chrono::steady_clock::now();
    HangulInputOnScreen::SetUp();
    startTook = std::chrono::steady_clock::now() - start;
  }

  Daemon daemon;
  std::chrono::steady_clock::duration startTook{};
};

TEST_F(HangulInputAfterASilentStart, TheWindowsShowTheKeysTypeLatinAndTheDaemonIsTakenUpOnceItAnswers)
{
  // The client waits a second for the daemon; the rest is room for a loaded machine. Without the
  // limit the start was held for ever.
  EXPECT_LT(startTook, std::chrono::seconds(15));
  first.SetFocus();
  SetNative(first, true);
  ASSERT_TRUE(Type("rks1", first, "rks1")) << Utf8(first.GetWindowText());
  // Answering, the daemon takes the program on, with the mode the box asked for.
  ASSERT_TRUE(daemon.Signal("CONT"));
  ASSERT_TRUE(WaitUntilTheDaemonComposes(first)) << Utf8(first.GetWindowText());
  ASSERT_TRUE(Type("rks1", first, "rks1간1")) << Utf8(first.GetWindowText());
  EXPECT_TRUE(Native(first));
}

}  // namespace
}  // namespace vetra::ui::testing
