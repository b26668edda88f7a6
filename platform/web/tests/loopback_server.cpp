/*
 * Runs a one-thread HTTP server on the loopback interface. The constructor binds port 0, reads
 * back the port the system picked, and starts Run on a thread; the destructor sets m_stopping and
 * joins that thread. Run accepts one connection at a time, reads the head and any body, then looks
 * up the path's answer and records the request under m_mutex. It then sends the whole reply,
 * stalls, or streams without end. Serve and the query methods share the maps with that thread
 * through m_mutex, so answers can be added while it runs; a path with no answer gets 404.
 */
#include "platform/web/tests/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vetra::web::testing {

LoopbackServer::LoopbackServer()
{
  m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, and getsockname then reports it, so servers never
  // collide on a fixed port.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_socket, 8) != 0 ||
      ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot open the loopback server");
  }
  m_port = ntohs(address.sin_port);
  // The thread starts only after m_port is set, so Url is usable as soon as the constructor
  // returns.
  m_thread = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer()
{
  // Run's polls time out every 20 ms and recheck this flag; the listening socket is closed only
  // after the thread has finished with it.
  m_stopping = true;
  m_thread.join();
  ::close(m_socket);
}

void LoopbackServer::Serve(const std::string& path, Answer answer)
{
  std::lock_guard lock(m_mutex);
  m_answers[path] = std::move(answer);
}

std::string LoopbackServer::Url(const std::string& path) const
{
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::string LoopbackServer::LastRequest(const std::string& path)
{
  std::lock_guard lock(m_mutex);
  // operator[] inserts a default for an unknown path, so an unseen path reads as empty, zero or
  // false.
  return m_requests[path];
}

std::size_t LoopbackServer::Requests(const std::string& path)
{
  std::lock_guard lock(m_mutex);
  return m_counts[path];
}

bool LoopbackServer::Dropped(const std::string& path)
{
  std::lock_guard lock(m_mutex);
  return m_dropped[path];
}

std::size_t LoopbackServer::BodyBytesSent(const std::string& path)
{
  std::lock_guard lock(m_mutex);
  return m_sent[path];
}

void LoopbackServer::Run()
{
  while (!m_stopping) {
    pollfd waiting{m_socket, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int client = ::accept(m_socket, nullptr, nullptr);
    if (client < 0) continue;
    std::string request;
    char buffer[4096];
    // Reads until the blank line that ends the head, or until the client closes or fails.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    // A request with a body (a form's POST) is read to its Content-Length.
    if (const auto headEnd = request.find("\r\n\r\n"); headEnd != std::string::npos) {
      std::size_t length = 0;
      // Only these two spellings are matched, and a later match overrides an earlier one; stoul
      // skips the space, so "Content-Length: 11" gives 11.
      for (const char* name : {"\r\nContent-Length:", "\r\ncontent-length:"})
        if (const auto at = request.find(name); at != std::string::npos && at < headEnd)
          length = std::stoul(request.substr(at + std::strlen(name)));
      length = std::min<std::size_t>(length, 1 << 20);
      // The + 4 skips CR LF CR LF: a head ending at offset 100 with length 11 reads until the
      // request holds 115 bytes.
      while (request.size() < headEnd + 4 + length) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
    }
    const auto pathStart = request.find(' ');
    const auto pathEnd = request.find(' ', pathStart + 1);
    // From "GET /find?go.x=5 HTTP/1.0" the path is the text between the first two spaces,
    // "/find?go.x=5".
    const std::string path = pathStart == std::string::npos ? "" : request.substr(pathStart + 1, pathEnd - pathStart - 1);
    Answer answer{404, "text/plain", "not found", {}, false, false};
    {
      std::lock_guard lock(m_mutex);
      // An address with a query is answered, and recorded, also under its path alone.
      const std::string bare = path.substr(0, path.find('?'));
      // An exact match wins over the bare path. Counts are kept only under the full path, while
      // the request text is stored under both.
      if (auto it = m_answers.find(path); it != m_answers.end()) answer = it->second;
      else if (auto found = m_answers.find(bare); found != m_answers.end()) answer = found->second;
      m_requests[path] = request;
      ++m_counts[path];
      m_requests[bare] = request;
      m_sent[path] = 0;
      m_dropped[path] = false;
    }
    // The required text is searched for in the whole request, body included.
    if (!answer.required.empty() && request.find(answer.required) == std::string::npos) {
      const bool challenge = !answer.realm.empty();
      answer = Answer{challenge ? 401 : 403, "text/html", "<title>Denied</title>",
                      challenge ? "WWW-Authenticate: Basic realm=\"" + answer.realm + "\"\r\n" : "", false, false, {}, {}};
    }
    if (answer.stall) {
      // Waits for the client to go (its end of the connection reads as closed).
      while (!m_stopping) {
        pollfd client_waiting{client, POLLIN, 0};
        if (::poll(&client_waiting, 1, 20) <= 0) continue;
        // Data the client sends is discarded; only a closed or failed read ends the wait.
        if (::recv(client, buffer, sizeof buffer, 0) <= 0) {
          std::lock_guard lock(m_mutex);
          m_dropped[path] = true;
          break;
        }
      }
      ::close(client);
      continue;
    }
    if (answer.endless) {
      const std::string head = "HTTP/1.0 " + std::to_string(answer.status) + " X\r\nContent-Type: " +
                               answer.contentType + "\r\n" + answer.extraHeaders + "Connection: close\r\n\r\n";
      // With no Content-Length, the body ends only when the connection closes.
      bool open = ::send(client, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size());
      // The body repeated in large pieces, until the client goes (a send fails) or the server stops.
      const std::string unit = answer.body.empty() ? std::string("x") : answer.body;
      std::string piece;
      while (piece.size() < 65536 + unit.size()) piece += unit;
      std::size_t offset = 0;  // where in `unit` the next piece begins
      while (open && !m_stopping) {
        pollfd writable{client, POLLOUT, 0};
        if (::poll(&writable, 1, 20) <= 0) continue;
        // Each send starts at offset within the first copy of unit and is at most one unit shorter
        // than piece, so it never runs past piece's end and the stream stays continuous. For unit
        // "abc", 65537 bytes sent from offset 0 leave offset 65537 % 3 = 2, so the next send
        // starts at 'c'.
        const ssize_t n = ::send(client, piece.data() + offset, piece.size() - unit.size(), MSG_NOSIGNAL);
        if (n <= 0) break;
        offset = (offset + static_cast<std::size_t>(n)) % unit.size();
        std::lock_guard lock(m_mutex);
        m_sent[path] += static_cast<std::size_t>(n);
      }
      {
        std::lock_guard lock(m_mutex);
        // Counts as dropped only when the loop ended without the server stopping.
        m_dropped[path] = !m_stopping;
      }
      ::close(client);
      continue;
    }
    const std::string reply = "HTTP/1.0 " + std::to_string(answer.status) + " X\r\nContent-Type: " +
                              answer.contentType + "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                              "\r\n" + answer.extraHeaders + "Connection: close\r\n\r\n" + answer.body;
    std::size_t sent = 0;
    // A partial send resumes where it stopped; a failing send abandons the reply.
    while (sent < reply.size()) {
      const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::close(client);
  }
}

}  // namespace vetra::web::testing
