#pragma once
// Page viewers a page starts: window.open and links to another window open the address in a
// page viewer of its own, started as the download control starts one (the program
// "C:\Vetra\Fenmark\Viewer.exe" followed by the address). A page cannot flood the desktop with them: at most kMaxViewerStarts
// within kViewerStartPeriodMs; more are refused.

#include <cstdint>
#include <deque>
#include <string>

namespace vetra::web {

inline constexpr const char* kViewerProgram = "C:\\Vetra\\Fenmark\\Viewer.exe";
inline constexpr std::size_t kMaxViewerStarts = 4;
inline constexpr std::uint64_t kViewerStartPeriodMs = 10000;

class ViewerStarter {
public:
  // Starts the viewer on `address` (system text) at monotonic time `nowMs`. False, with a line
  // in the trace, when too many were started lately or the program cannot be started.
  bool Start(const std::string& address, std::uint64_t nowMs);

private:
  std::deque<std::uint64_t> m_starts;  // when the latest ones were started
};

}  // namespace vetra::web
