#pragma once
// HTTP Basic authentication for the viewer's session: the user name and password the user gave
// for a server are kept (in memory only) and sent with every later request to that server,
// pages, scripts and pictures alike.

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace vetra::web {

struct Credentials {
  std::string user;
  std::string password;
};

// The realm of a "WWW-Authenticate: Basic realm=..." challenge; nullopt for another scheme.
std::optional<std::string> BasicRealm(std::string_view challenge);
// "http://host:port" of an http(s) URL, the server credentials are kept for; "" for another.
std::string ServerOf(std::string_view url);

class SessionCredentials {
public:
  static SessionCredentials& Session();
  void Remember(const std::string& server, Credentials credentials);
  std::optional<Credentials> For(const std::string& server) const;
  void Clear();

private:
  mutable std::mutex m_mutex;
  std::map<std::string, Credentials> m_byServer;
};

}  // namespace vetra::web
