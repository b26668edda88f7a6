#include "platform/base/testing/x_input.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace vetra::testing {

std::optional<std::string> Xdotool(const std::vector<std::string>& arguments)
{
  // Everything the child needs is made before the fork: a test program has other threads, and
  // the child of a threaded process must not allocate.
  std::string program = "xdotool";
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  argv.push_back(program.data());
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(out[0]);
    ::close(out[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    ::execvp("xdotool", argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  // An xdotool that waits for what never comes (a --sync move the server does not report, a
  // window that went) is given up after a bound, so the test that asked goes on and fails or asks
  // again, where it would have hung until the run's timeout.
  constexpr auto kLongestCall = std::chrono::seconds(30);
  const auto end = std::chrono::steady_clock::now() + kLongestCall;
  std::string text;
  char buffer[4096];
  bool ended = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd readable{out[0], POLLIN, 0};
    if (::poll(&readable, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    if (readable.revents == 0) continue;
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended = true;
      break;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(out[0]);
  if (!ended) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

std::optional<std::string> WaitForXWindow(const std::string& title, std::chrono::milliseconds timeout, XWindowsOf owner)
{
  // Every condition must hold (xdotool's default is any of them); the title pattern comes last.
  std::vector<std::string> search = {"search", "--all", "--onlyvisible"};
  if (owner == XWindowsOf::ThisProcess) search.insert(search.end(), {"--pid", std::to_string(::getpid())});
  search.insert(search.end(), {"--name", "^" + title + "$"});
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    if (auto found = Xdotool(search)) {
      const auto newline = found->find('\n');
      std::string id = found->substr(0, newline);
      if (!id.empty()) return id;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

bool XClickAt(int x, int y, int button)
{
  return Xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click",
                  std::to_string(button)})
      .has_value();
}

}  // namespace vetra::testing
