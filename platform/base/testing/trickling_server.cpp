/*
 * Serves a Unix socket with two threads that share the connection list and the ending flag under
 * one mutex. The accepting thread appends each new connection. The trickling thread wakes each
 * interval and sends the next byte of the answer to every connection. Once the run time has
 * passed, it shuts the connections down instead. The destructor sets the flag, wakes and joins
 * both threads, then closes every descriptor.
 */
#include "platform/base/testing/trickling_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "platform/base/testing/silent_server.h"

namespace vetra::testing {

TricklingServer::TricklingServer(const std::filesystem::path& path, std::string answer, std::chrono::milliseconds interval,
                                 std::chrono::milliseconds runFor)
    : m_path(path), m_answer(std::move(answer)), m_interval(interval), m_stopAt(std::chrono::steady_clock::now() + runFor)
{
  m_listener = ListenAtUnixSocket(path);
  // With no listener or an empty answer no thread starts, so Trickle never takes a modulo by zero.
  if (m_listener < 0 || m_answer.empty()) return;
  m_accepting = std::thread([this] {
    for (;;) {
      // Once the destructor shuts the listener down, accept4 fails and this thread returns.
      const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      std::lock_guard lock(m_mutex);
      if (connection < 0 || m_ending) {
        if (connection >= 0) close(connection);
        return;
      }
      m_connections.push_back(connection);
    }
  });
  m_trickling = std::thread([this] { Trickle(); });
}

void TricklingServer::Trickle()
{
  std::size_t next = 0;
  std::unique_lock lock(m_mutex);
  // wait_for returns true only when m_ending is set; each plain timeout sends one byte.
  while (!m_wake.wait_for(lock, m_interval, [this] { return m_ending; })) {
    if (std::chrono::steady_clock::now() >= m_stopAt) {
      // Given up: the connections close, as a server that drops a client does.
      for (int connection : m_connections) shutdown(connection, SHUT_RDWR);
      continue;
    }
    // The index wraps around, so an answer "ab" goes out as a, b, a, b, and so on.
    const char byte = m_answer[next++ % m_answer.size()];
    // MSG_DONTWAIT drops a byte when a client's buffer is full rather than blocking with the mutex
    // held; MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE.
    for (int connection : m_connections) send(connection, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  }
}

TricklingServer::~TricklingServer()
{
  {
    std::lock_guard lock(m_mutex);
    m_ending = true;
  }
  m_wake.notify_all();
  // Shutting the listener down wakes a blocked accept4, so the join below can finish.
  if (m_listener >= 0) shutdown(m_listener, SHUT_RDWR);
  if (m_accepting.joinable()) m_accepting.join();
  if (m_trickling.joinable()) m_trickling.join();
  // Descriptors close only after both threads have joined, so no thread still sends on them.
  for (int connection : m_connections) close(connection);
  if (m_listener >= 0) {
    close(m_listener);
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
}

int TricklingServer::Connections() const
{
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_connections.size());
}

}  // namespace vetra::testing
