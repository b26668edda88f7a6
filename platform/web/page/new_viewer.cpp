/*
 * Starts a separate viewer process on an address. A sliding window of recent start times refuses
 * starts beyond the limit.
 */
#include "platform/web/page/new_viewer.h"

#include "platform/base/process.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"

namespace vetra::web {

bool ViewerStarter::Start(const std::string& address, std::uint64_t nowMs)
{
  while (!m_starts.empty() && nowMs - m_starts.front() >= kViewerStartPeriodMs) m_starts.pop_front();
  if (m_starts.size() >= kMaxViewerStarts) {
    win::OutputDebugStringA("The page opened " + std::to_string(kMaxViewerStarts) +
                            " windows moments ago; no more are opened now\r\n");
    return false;
  }
  m_starts.push_back(nowMs);
  if (win::CreateProcessA(std::string(kViewerProgram) + " " + address)) return true;
  win::OutputDebugStringA(std::string("Cannot start ") + kViewerProgram + "\r\n");
  return false;
}

}  // namespace vetra::web
