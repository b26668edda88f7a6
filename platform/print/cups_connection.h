#pragma once
// A connection to the CUPS server for one question (the printer list, a print job) that gives the
// server a fixed time for the whole of it. A stalled server (a frozen cupsd, a print server that
// accepts and never answers) would otherwise hold the program for libcups's own limits, a minute
// and more for each request, and one that answers a byte at a time for as long as its answer
// lasts, since libcups limits each wait alone; a working server answers in milliseconds.

#include <cups/cups.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/base/unique_fd.h"

namespace vetra::print {

class CupsConnection {
public:
  // How long the server may take over a question, connecting included, before it is given up.
  static constexpr std::chrono::milliseconds kSilenceLimit{2000};

  // Connects to the server libcups is pointed at (CUPS_SERVER, client.conf, cupsSetServer); the
  // server has `limit` from now for everything asked on this connection.
  explicit CupsConnection(std::chrono::milliseconds limit = kSilenceLimit);
  ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  // The connection to hand to libcups's requests; null when the server could not be reached.
  http_t* Http() const { return m_connected ? m_http : nullptr; }
  // The server was reached but did not finish answering within the limit (kept silent, or
  // answered too slowly), or did not take the connection within it: whatever was asked of it
  // failed for that.
  bool ServerSilent() const { return m_silent; }
  // The time the server was given.
  std::chrono::milliseconds Limit() const { return m_limit; }
  // The server as libcups names it ("/run/cups/cups.sock", "printhost:631"), for messages.
  const std::string& Server() const { return m_server; }
  // The server the next connection goes to, named as Server() names it.
  static std::string ServerName();

private:
  static int OnSilence(http_t* http, void* self);
  // Ends the question at the deadline: the connection is shut, so whatever libcups waits for on
  // it ends at once, however often bytes have come.
  void EndAtDeadline(std::stop_token stop);

  std::string m_server;
  std::chrono::milliseconds m_limit;
  std::chrono::steady_clock::time_point m_deadline;
  http_t* m_http = nullptr;
  bool m_connected = false;
  std::atomic<bool> m_silent = false;
  vetra::UniqueFd m_socket;  // the connection's socket, as the deadline shuts it
  std::mutex m_mutex;
  std::condition_variable_any m_stopped;
  std::jthread m_deadlineWatch;  // last: stopped and joined before the rest goes
};

}  // namespace vetra::print
