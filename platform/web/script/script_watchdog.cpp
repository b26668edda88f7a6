/*
 * Answers the engine's check points with whether a running script must end, while a thread of its
 * own only raises m_lookNow at the deadline and every kLookInterval. Arm and Disarm, under the
 * mutex, tell that thread what to wait for. Check runs on the engine's thread, keeps the first
 * reason found until Forget, and looks at the clock and the keys only when m_lookNow has been
 * raised.
 */
#include "platform/web/script/script_watchdog.h"

#include <algorithm>

#include "platform/base/end_request.h"

namespace vetra::web {

std::string_view ScriptStopText(ScriptStop stop)
{
  switch (stop) {
    case ScriptStop::timeUp: return "RangeError: execution timeout";
    case ScriptStop::userStop: return "stopped by the user (Esc)";
    case ScriptStop::endRequest: return "stopped, the program is ending";
    case ScriptStop::none: break;
  }
  return {};
}

ScriptWatchdog::ScriptWatchdog(std::function<bool()> userAskedToStop)
    : m_userAskedToStop(std::move(userAskedToStop)), m_thread([this] { Watch(); })
{
}

ScriptWatchdog::~ScriptWatchdog()
{
  {
    const std::lock_guard lock(m_mutex);
    m_ending = true;
  }
  m_changed.notify_one();
  m_thread.join();
}

void ScriptWatchdog::Arm(Clock::time_point deadline)
{
  {
    const std::lock_guard lock(m_mutex);
    m_deadline = deadline;
  }
  m_changed.notify_one();
}

void ScriptWatchdog::Disarm()
{
  const std::lock_guard lock(m_mutex);
  m_deadline.reset();
}

ScriptStop ScriptWatchdog::Check(Clock::time_point deadline)
{
  if (m_stop != ScriptStop::none) return m_stop;
  // A signal sets its flag at once and for good: it is read at every check point.
  if (EndRequestSignal() != 0) return m_stop = ScriptStop::endRequest;
  if (!m_lookNow.load(std::memory_order_relaxed)) return ScriptStop::none;
  m_lookNow.store(false, std::memory_order_relaxed);
  if (Clock::now() >= deadline) return m_stop = ScriptStop::timeUp;
  if (m_userAskedToStop && m_userAskedToStop()) return m_stop = ScriptStop::userStop;
  return ScriptStop::none;
}

void ScriptWatchdog::Watch()
{
  std::unique_lock lock(m_mutex);
  while (!m_ending) {
    if (!m_deadline) {
      m_changed.wait(lock);
      continue;
    }
    // The deadline, or the next look at the keys; past the deadline, a look every interval
    // until the script has ended.
    const Clock::time_point now = Clock::now();
    // With the deadline 120 ms away, the thread wakes in 50 ms to look at the keys; with it 30 ms
    // away, it wakes at the deadline itself.
    const Clock::time_point wake = *m_deadline > now ? std::min(*m_deadline, now + kLookInterval) : now + kLookInterval;
    // The predicate keeps a spurious wakeup from raising the flag early, and the destructor's
    // notify ends the wait at once.
    m_changed.wait_until(lock, wake, [&] { return m_ending || !m_deadline || Clock::now() >= wake; });
    if (!m_ending && m_deadline && Clock::now() >= wake) m_lookNow.store(true, std::memory_order_relaxed);
  }
}

}  // namespace vetra::web
