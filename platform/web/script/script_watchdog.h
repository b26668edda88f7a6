#pragma once
// What ends a page's script before it ends by itself: its time running out, the user's Esc, and
// the program being asked to end (SIGTERM, Ctrl+C). The engine asks at its check points: every so
// many instructions, at every call (of a script function or a built-in, and every step of a
// regular expression), and at every block of memory it takes. The question costs next to nothing:
// a thread of the watchdog's own wakes at the script's deadline, and every kLookInterval while a
// script runs, and only then does the engine look at the clock and at the user's keys.
//
// The watchdog's thread touches nothing but its own state; it ends with the watchdog.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace vetra::web {

enum class ScriptStop { none, timeUp, userStop, endRequest };

// What the trace says of a script ended for `stop`.
std::string_view ScriptStopText(ScriptStop stop);

class ScriptWatchdog {
public:
  using Clock = std::chrono::steady_clock;
  // How often the user's keys are looked at while a script runs.
  static constexpr std::chrono::milliseconds kLookInterval{50};

  // `userAskedToStop` looks, without taking them, at the keys the user has pressed (Esc).
  explicit ScriptWatchdog(std::function<bool()> userAskedToStop = {});
  ~ScriptWatchdog();
  ScriptWatchdog(const ScriptWatchdog&) = delete;
  ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

  // A script runs whose time is up at `deadline` (called again when the deadline moves).
  void Arm(Clock::time_point deadline);
  // No script runs, or it waits on the host: nothing to watch.
  void Disarm();

  // The engine's question at a check point while the script runs and its time counts: whether it
  // must end, and why. Once decided, the answer stays until Forget.
  ScriptStop Check(Clock::time_point deadline);
  ScriptStop Decided() const { return m_stop; }
  // The outermost script has ended.
  void Forget() { m_stop = ScriptStop::none; }

private:
  void Watch();

  std::function<bool()> m_userAskedToStop;
  ScriptStop m_stop = ScriptStop::none;  // the engine's thread only
  std::atomic<bool> m_lookNow{false};    // set by the thread, taken by the engine
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::optional<Clock::time_point> m_deadline;  // under m_mutex: armed while set
  bool m_ending = false;                        // under m_mutex
  std::thread m_thread;                         // last: starts once the rest is whole
};

}  // namespace vetra::web
