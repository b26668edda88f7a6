#pragma once
// Runs the viewer's messages and timers until a condition holds: the virtual clock moves on while
// a loopback server answers in real time.

#include <chrono>
#include <functional>
#include <thread>

#include "platform/ui/testing.h"

namespace halvor::testing {

// False when `done` still does not hold after a minute of real time: far more than a loopback
// server takes on a loaded machine, and nothing is spent waiting once it holds.
inline bool RunUntil(const std::function<bool()>& done)
{
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    vetra::ui::AdvanceClock(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace halvor::testing
