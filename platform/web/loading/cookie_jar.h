#pragma once
// The viewer's session cookies: what servers set (Set-Cookie) and page scripts set
// (document.cookie), sent back on later requests to the same host and path. Nothing is written
// to disk: every cookie lives as long as the process, or until it expires or the server removes
// it. A server cannot make the jar grow without end: each host keeps at most kMaxCookiesPerHost,
// the jar at most kMaxCookies, a cookie holds at most kMaxCookieBytes; past a count the oldest
// cookie goes, a larger cookie is ignored.

#include <cstddef>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vetra::web {

// As browsers of the viewer's time kept them.
inline constexpr std::size_t kMaxCookiesPerHost = 20;
inline constexpr std::size_t kMaxCookies = 300;
inline constexpr std::size_t kMaxCookieBytes = 4096;  // name, value and attributes together

class CookieJar {
public:
  // The one jar of the viewer's session.
  static CookieJar& Session();

  // A Set-Cookie header's value received from `url` (http or https). A script's cookie
  // (document.cookie) may not replace or read one the server marked HttpOnly.
  void Store(std::string_view url, std::string_view setCookie, bool fromScript = false);
  // What to send with a request for `url`: "name=value; name2=value2", longest paths first;
  // "" when nothing. For script (document.cookie) the HttpOnly ones are left out.
  std::string CookiesFor(std::string_view url, bool forScript = false) const;
  std::size_t Count() const;
  void Clear();

  // The time against which expiry is judged; tests set it.
  void SetClockForTests(std::time_t (*now)()) { m_now = now; }

private:
  struct Cookie {
    std::string name, value, domain, path;
    bool hostOnly = true, secure = false, httpOnly = false;
    std::time_t expires = 0;  // 0: at the end of the session
    unsigned long long order = 0;  // when it was set: the oldest goes first
  };
  void DropExpired(std::time_t now);

  mutable std::mutex m_mutex;
  std::vector<Cookie> m_cookies;
  unsigned long long m_nextOrder = 0;
  std::time_t (*m_now)() = [] { return std::time(nullptr); };
};

}  // namespace vetra::web
