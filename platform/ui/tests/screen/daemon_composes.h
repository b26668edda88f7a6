#pragma once
// For on-screen tests of typing through the desktop's input method: waits until the IBus daemon
// has the program's keys (again), trying a key until the daemon composes it. Until then the
// program's own key is typed into the box instead. Each try is taken back with BackSpace, so the
// box keeps its text, and the daemon answers keys in order: whatever it still had to say about
// keys before has been said by then.

#include <chrono>
#include <functional>
#include <string>

#include "platform/base/testing/x_input.h"
#include "platform/base/text.h"
#include "platform/ui/edit.h"
#include "platform/ui/window_system.h"

namespace vetra::ui::testing {

// How the test runs its program until a condition holds, for at most a time.
using RunUntilFunction = std::function<bool(const std::function<bool()>& done, std::chrono::milliseconds timeout)>;

inline bool WaitUntilTheDaemonComposes(win::CEdit& edit, const RunUntilFunction& runUntil,
                                       std::chrono::milliseconds answer)
{
  const std::string before = edit.GetWindowText();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  auto& system = win::detail::WindowSystem::Get();
  while (std::chrono::steady_clock::now() < end) {
    bool composed = false;
    if (!vetra::testing::Xdotool({"key", "r"}) ||
        !runUntil([&] {
          composed = system.composition == vetra::Cp949("ㄱ");
          return composed || edit.GetWindowText() == before + "r";
        }, answer))
      return false;
    if (!vetra::testing::Xdotool({"key", "BackSpace"}) ||
        !runUntil([&] { return system.composition.empty() && edit.GetWindowText() == before; }, answer))
      return false;
    if (composed) return true;
  }
  return false;
}

}  // namespace vetra::ui::testing
