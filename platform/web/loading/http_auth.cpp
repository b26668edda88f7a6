/*
 * Holds what HTTP Basic login needs. BasicRealm reads the realm from a WWW-Authenticate challenge,
 * and ServerOf reduces a URL to a scheme, host and port key. SessionCredentials keeps the user's
 * login for each such key behind a mutex, for the fetch code to attach to that server's requests.
 */
#include "platform/web/loading/http_auth.h"

#include "platform/base/text.h"
#include "platform/web/loading/address.h"

namespace vetra::web {
namespace {

// Servers the session keeps a login for; each one is one the user typed in.
constexpr std::size_t kMaxServers = 64;

}  // namespace

std::optional<std::string> BasicRealm(std::string_view challenge)
{
  while (!challenge.empty() && (challenge.front() == ' ' || challenge.front() == '\t')) challenge.remove_prefix(1);
  // nullopt marks a challenge of another scheme. A Basic challenge with no realm, or no '=' after
  // it, gives an empty string, which is still a value.
  if (challenge.size() < 5 || !EqualsNoCase(challenge.substr(0, 5), "basic")) return std::nullopt;
  // The search runs on a lowercased copy so that "Realm" is found, and its positions are then
  // applied to the original to keep the realm's own case.
  const std::string lower = ToLowerAscii(challenge);
  const auto at = lower.find("realm");
  if (at == std::string::npos) return std::string();
  std::size_t position = lower.find('=', at);
  if (position == std::string::npos) return std::string();
  ++position;
  while (position < challenge.size() && challenge[position] == ' ') ++position;
  std::string realm;
  if (position < challenge.size() && challenge[position] == '"') {
    for (++position; position < challenge.size() && challenge[position] != '"'; ++position) {
      // Inside quotes a backslash takes the next character literally: realm="a\"b" gives a"b.
      if (challenge[position] == '\\' && position + 1 < challenge.size()) ++position;
      realm.push_back(challenge[position]);
    }
  } else {
    // An unquoted realm runs up to a comma, a space or a line end.
    while (position < challenge.size() && challenge[position] != ',' && challenge[position] != ' ' &&
           challenge[position] != '\r' && challenge[position] != '\n') {
      realm.push_back(challenge[position++]);
    }
  }
  return realm;
}

std::string ServerOf(std::string_view url)
{
  const UrlParts parts = SplitUrl(url);
  if (parts.hostname.empty()) return {};
  const std::string port = !parts.port.empty() ? parts.port : parts.protocol == "https:" ? "443" : "80";
  return parts.protocol + "//" + parts.hostname + ":" + port;
}

SessionCredentials& SessionCredentials::Session()
{
  static SessionCredentials credentials;
  return credentials;
}

void SessionCredentials::Remember(const std::string& server, Credentials credentials)
{
  const std::lock_guard lock(m_mutex);
  // A new server past kMaxServers pushes out the entry at the map's begin(); a known server's
  // entry is simply overwritten.
  if (!m_byServer.contains(server) && m_byServer.size() >= kMaxServers) m_byServer.erase(m_byServer.begin());
  m_byServer[server] = std::move(credentials);
}

std::optional<Credentials> SessionCredentials::For(const std::string& server) const
{
  const std::lock_guard lock(m_mutex);
  const auto found = m_byServer.find(server);
  if (found == m_byServer.end()) return std::nullopt;
  // The credentials are returned by value, so the caller still holds them after the lock is
  // released.
  return found->second;
}

void SessionCredentials::Clear()
{
  const std::lock_guard lock(m_mutex);
  m_byServer.clear();
}

}  // namespace vetra::web
