#pragma once
// A service that answers, but a byte at a time: a local socket that takes every connection and
// sends on each one byte of its answer every `interval`, for as long as it is let run. No single
// wait for it is long, and yet an answer takes minutes.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vetra::testing {

class TricklingServer {
public:
  // Listens at `path` (a new Unix socket); `answer` is sent over and over, a byte each interval,
  // until the server has trickled for `runFor`, when it closes its connections.
  TricklingServer(const std::filesystem::path& path, std::string answer, std::chrono::milliseconds interval,
                  std::chrono::milliseconds runFor);
  ~TricklingServer();
  TricklingServer(const TricklingServer&) = delete;
  TricklingServer& operator=(const TricklingServer&) = delete;

  bool Listening() const { return m_listener >= 0; }
  // How many connections it has taken so far.
  int Connections() const;

private:
  void Trickle();

  std::filesystem::path m_path;
  std::string m_answer;
  std::chrono::milliseconds m_interval;
  std::chrono::steady_clock::time_point m_stopAt;
  int m_listener = -1;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::vector<int> m_connections;  // under m_mutex
  bool m_ending = false;           // under m_mutex
  std::thread m_accepting;
  std::thread m_trickling;
};

}  // namespace vetra::testing
