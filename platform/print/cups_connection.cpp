#include "platform/print/cups_connection.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vetra::print {

namespace {

// Once the server has been given up, whatever libcups still waits for on the connection (it
// tries a request again on a fresh connection, asks a second question) is given up at once.
constexpr double kGivenUpWaitSeconds = 0.01;

double Seconds(std::chrono::steady_clock::duration span)
{
  return std::max(std::chrono::duration<double>(span).count(), kGivenUpWaitSeconds);
}

}  // namespace

std::string CupsConnection::ServerName()
{
  const char* server = cupsServer();
  std::string name = server ? server : "";
  if (name.empty() || name.front() != '/') name += ":" + std::to_string(ippPort());
  return name;
}

CupsConnection::CupsConnection(std::chrono::milliseconds limit)
    : m_server(ServerName()), m_limit(limit), m_deadline(std::chrono::steady_clock::now() + limit)
{
  const char* server = cupsServer();
  // Made without connecting (no time given), so that the limit holds from the first byte on,
  // the start of an encrypted session included.
  m_http = httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
  if (!m_http) return;
  // No single wait lasts longer than the limit; a wait that runs out gives the server up.
  httpSetTimeout(m_http, Seconds(limit), &CupsConnection::OnSilence, this);
  m_connected = httpReconnect2(m_http, static_cast<int>(limit.count()), nullptr) == 0;
  if (!m_connected) {
    if (httpError(m_http) == ETIMEDOUT) m_silent = true;
    return;
  }
  // The whole question ends at the deadline too: bytes that keep coming, one at a time, start a
  // new wait each and never run one out. The watch holds a socket of its own on the connection,
  // so a descriptor number libcups has let go of and reused is never shut.
  m_socket = vetra::UniqueFd(::fcntl(httpGetFd(m_http), F_DUPFD_CLOEXEC, 0));
  if (m_socket.IsOpen()) m_deadlineWatch = std::jthread([this](std::stop_token stop) { EndAtDeadline(stop); });
}

CupsConnection::~CupsConnection()
{
  if (m_deadlineWatch.joinable()) {
    m_deadlineWatch.request_stop();
    m_deadlineWatch.join();
  }
  if (m_http) httpClose(m_http);
}

void CupsConnection::EndAtDeadline(std::stop_token stop)
{
  std::unique_lock lock(m_mutex);
  m_stopped.wait_until(lock, stop, m_deadline, [] { return false; });
  if (stop.stop_requested()) return;
  m_silent = true;
  ::shutdown(m_socket.Get(), SHUT_RDWR);
}

int CupsConnection::OnSilence(http_t* http, void* self)
{
  static_cast<CupsConnection*>(self)->m_silent = true;
  httpSetTimeout(http, kGivenUpWaitSeconds, &CupsConnection::OnSilence, self);
  return 0;
}

}  // namespace vetra::print
