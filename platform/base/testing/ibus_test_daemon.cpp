/*
 * Ends, fakes a crash of, and restarts an input-method daemon for a test run through shell
 * commands and /proc. EndTestDaemon sends SIGTERM to the pid named by VETRA_TEST_IBUS_PID, then
 * polls that pid's /proc stat until it is gone or a zombie, for up to a minute.
 * LeaveStaleAddressFiles rewrites every file in the ibus address folder so its daemon pid names a
 * process that has already ended. StartTestDaemon launches ibus-daemon, then retries switching to
 * the hangul engine until it works.
 */
#include "platform/base/testing/ibus_test_daemon.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace vetra::testing {

namespace {

// Gone, or a zombie its parent (the run's shell) has not reaped yet.
bool Gone(const std::string& pid)
{
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  // An unreadable stat file means the process no longer exists.
  if (!std::getline(stat, line)) return true;
  // The state letter sits one space after the parenthesised command name, which may itself hold
  // ')', hence rfind: in "42 (a) b) Z 1" the last ')' is followed by " Z", so the process counts
  // as gone.
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// The id of a process that has ended and been reaped.
pid_t EndedProcess()
{
  const pid_t child = ::fork();
  // The child exits at once and the parent reaps it, so the returned pid belongs to no live
  // process; a failed fork returns -1, which the caller rejects.
  if (child == 0) ::_exit(0);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return child;
}

std::filesystem::path AddressFolder()
{
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A set, non-empty XDG_CONFIG_HOME wins; otherwise $HOME/.config is used.
  if (config && *config) return std::filesystem::path(config) / "ibus" / "bus";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : "") / ".config" / "ibus" / "bus";
}

}  // namespace

bool EndTestDaemon()
{
  const char* known = std::getenv("VETRA_TEST_IBUS_PID");
  if (!known || !*known) return false;
  const std::string pid = known;
  // A non-zero status from kill, such as for a pid that does not exist, ends the wait before it
  // starts.
  if (std::system(("kill -TERM " + pid + " 2>/dev/null").c_str()) != 0) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!Gone(pid)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool LeaveStaleAddressFiles()
{
  const pid_t ended = EndedProcess();
  if (ended <= 0) return false;
  std::error_code error;
  int files = 0;
  // A missing folder sets `error` and yields no entries, so the result is false.
  for (const auto& entry : std::filesystem::directory_iterator(AddressFolder(), error)) {
    std::ifstream in(entry.path());
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);) {
      // Only lines starting with IBUS_DAEMON_PID= change: IBUS_DAEMON_PID=4242 becomes that key
      // with the ended pid; every other line is copied as it was.
      kept << (line.rfind("IBUS_DAEMON_PID=", 0) == 0 ? "IBUS_DAEMON_PID=" + std::to_string(ended) : line) << '\n';
    }
    in.close();
    std::ofstream out(entry.path(), std::ios::trunc);
    out << kept.str();
    if (!out) return false;
    ++files;
  }
  return !error && files > 0;
}

bool StartTestDaemon()
{
  // The second command retries `ibus engine hangul` every 0.1 s, up to 600 times (about a minute),
  // and succeeds on its first success.
  return std::system("ibus-daemon --daemonize --panel=disable --emoji-extension=disable "
                     "--config=/usr/libexec/ibus-memconf --cache=none >/dev/null 2>&1") == 0 &&
         std::system("for i in $(seq 600); do ibus engine hangul >/dev/null 2>&1 && exit 0; sleep 0.1; done; exit 1") == 0;
}

}  // namespace vetra::testing
