/*
 * Keeps the session's cookies in one vector guarded by a mutex. Store parses a Set-Cookie value
 * against the page's URL parts from SplitUrl, then replaces, deletes or adds a cookie, evicting
 * the oldest by set order when a host or the jar is full. CookiesFor filters the same vector by
 * expiry, domain, path, scheme and HttpOnly, and joins the matches into one Cookie header. Expired
 * cookies are skipped when read but erased only when Store runs. m_now supplies the time for both,
 * so a test clock moves expiry consistently.
 */
#include "platform/web/loading/cookie_jar.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>

#include "platform/base/text.h"
#include "platform/web/loading/address.h"

namespace vetra::web {
namespace {

// Trailing CR and LF are removed too, since a header line can arrive with its line end still
// attached.
std::string_view Trimmed(std::string_view text)
{
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// A host in brackets (IPv6) or made only of digits and dots counts as an address; "" does not.
bool IsIpAddress(std::string_view host)
{
  return !host.empty() && (host.front() == '[' || std::all_of(host.begin(), host.end(), [](char c) {
                                                    return (c >= '0' && c <= '9') || c == '.';
                                                  }));
}

// `host` is `domain` or lies under it ("a.example.com" under "example.com").
bool DomainMatches(std::string_view host, std::string_view domain)
{
  // An exact match holds even for an IP address; only subdomain matching is refused for one.
  if (host == domain) return true;
  // Example: "a.example.com" against "example.com" checks index 13 - 11 - 1 = 1, which is '.', so
  // it matches; "badexample.com" has 'd' there and fails.
  return !IsIpAddress(host) && host.size() > domain.size() && host.ends_with(domain) &&
         host[host.size() - domain.size() - 1] == '.';
}

// `path` is `cookiePath` or lies under it.
bool PathMatches(std::string_view path, std::string_view cookiePath)
{
  if (!path.starts_with(cookiePath)) return false;
  // "/docs" covers "/docs" and "/docs/a" (the next character is '/') but not "/docsx"; a cookie
  // path ending in '/' covers everything it prefixes.
  return path.size() == cookiePath.size() || cookiePath.ends_with('/') || path[cookiePath.size()] == '/';
}

// The folder of a request's path, as the default path of its cookies.
std::string DefaultPath(std::string_view path)
{
  // Example: "/a/b.html" gives "/a"; "/page" (slash at 0) and a path with no slash both give "/".
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace

CookieJar& CookieJar::Session()
{
  // A function-local static, built once on first use, even across threads.
  static CookieJar jar;
  return jar;
}

void CookieJar::Store(std::string_view url, std::string_view setCookie, bool fromScript)
{
  // The limit counts the whole header value, attributes included, before any parsing.
  if (setCookie.size() > kMaxCookieBytes) return;
  const UrlParts where = SplitUrl(url);
  if (where.hostname.empty()) return;  // cookies belong to servers' pages only

  Cookie cookie;
  // The cookie is host-only for the page's host, with the folder of the page's path, until a
  // Domain or Path attribute says otherwise.
  cookie.domain = where.hostname;
  cookie.path = DefaultPath(where.pathname);
  bool deletes = false;
  std::size_t start = 0;
  bool first = true;
  const std::time_t now = m_now();
  // The bound is <= so that an empty value still runs one pass and the text after the last ';' is
  // read; each pass moves start past the ';' it stopped at.
  while (start <= setCookie.size()) {
    const auto end = std::min(setCookie.find(';', start), setCookie.size());
    const std::string_view part = Trimmed(setCookie.substr(start, end - start));
    start = end + 1;
    const auto equals = part.find('=');
    const std::string_view key = Trimmed(part.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : Trimmed(part.substr(equals + 1));
    // The first segment is the name=value pair; attributes follow it.
    if (first) {
      first = false;
      if (equals == std::string_view::npos) {
        cookie.value = std::string(key);  // a value without a name, as older servers send
      } else {
        cookie.name = std::string(key);
        cookie.value = std::string(value);
      }
      continue;
    }
    // Attribute names compare case-insensitively; unknown attributes, and ones with empty or
    // unsuitable values, are ignored.
    const std::string attribute = ToLowerAscii(key);
    if (attribute == "path" && value.starts_with('/')) {
      cookie.path = std::string(value);
    } else if (attribute == "domain" && !value.empty()) {
      std::string domain = ToLowerAscii(value);
      // A leading dot is dropped, so ".example.com" and "example.com" are stored alike.
      if (domain.front() == '.') domain.erase(0, 1);
      // A domain the page's host does not lie in, or a bare top-level name, is refused.
      if (!DomainMatches(where.hostname, domain) || domain.find('.') == std::string::npos) return;
      cookie.domain = domain;
      // A Domain that names the page's own host keeps the cookie host-only; a parent domain lets
      // it match subdomains in CookiesFor.
      cookie.hostOnly = domain == where.hostname;
    } else if (attribute == "max-age" && !value.empty()) {
      // std::atoll reads the leading digits. Zero or a negative count marks the cookie for
      // deletion, and a positive count is capped at 100 years from now.
      const long long seconds = std::atoll(std::string(value).c_str());
      if (seconds <= 0) deletes = true;
      else cookie.expires = now + static_cast<std::time_t>(std::min<long long>(seconds, 100LL * 365 * 24 * 3600));
    } else if (attribute == "expires" && !value.empty()) {
      // curl_getdate gives -1 for a date it cannot parse, and such an Expires is ignored; a parsed
      // date not after now deletes the cookie.
      const std::time_t when = curl_getdate(std::string(value).c_str(), nullptr);
      if (when != -1 && when <= now) deletes = true;
      else if (when != -1) cookie.expires = when;
    } else if (attribute == "secure") {
      cookie.secure = true;
    } else if (attribute == "httponly") {
      // A script cannot mark its own cookie HttpOnly; the attribute counts only from a server's
      // header.
      cookie.httpOnly = !fromScript;
    }
  }
  // A first segment with neither name nor value, as from an empty header, stores nothing.
  if (cookie.name.empty() && cookie.value.empty()) return;

  const std::lock_guard lock(m_mutex);
  // Expired cookies are erased first, so they neither count against the limits below nor get
  // matched as the cookie to replace.
  DropExpired(now);
  // A cookie is identified by name, domain and path together; a match is replaced, and nothing of
  // the old cookie is kept.
  const auto same = std::find_if(m_cookies.begin(), m_cookies.end(), [&](const Cookie& c) {
    return c.name == cookie.name && c.domain == cookie.domain && c.path == cookie.path;
  });
  if (same != m_cookies.end()) {
    // A script's write leaves a server's HttpOnly cookie in place.
    if (fromScript && same->httpOnly) return;
    m_cookies.erase(same);
  }
  // A deleting header has already removed its match and adds nothing.
  if (deletes) return;
  // order grows with each stored cookie, so the smallest order belongs to the one set longest ago.
  cookie.order = m_nextOrder++;
  auto oldestWhere = [this](auto&& belongs) {
    auto oldest = m_cookies.end();
    for (auto it = m_cookies.begin(); it != m_cookies.end(); ++it) {
      if (belongs(*it) && (oldest == m_cookies.end() || it->order < oldest->order)) oldest = it;
    }
    return oldest;
  };
  const auto ofHost = [&](const Cookie& c) { return c.domain == cookie.domain; };
  // The per-host count compares domain strings exactly. At 20 the host's oldest cookie goes; it
  // exists because the count is nonzero.
  if (static_cast<std::size_t>(std::count_if(m_cookies.begin(), m_cookies.end(), ofHost)) >= kMaxCookiesPerHost) {
    m_cookies.erase(oldestWhere(ofHost));
  }
  // At 300 the oldest cookie of any host goes, so the jar never grows past kMaxCookies.
  if (m_cookies.size() >= kMaxCookies) m_cookies.erase(oldestWhere([](const Cookie&) { return true; }));
  m_cookies.push_back(std::move(cookie));
}

std::string CookieJar::CookiesFor(std::string_view url, bool forScript) const
{
  // An address with no hostname, such as a file, gets no cookies.
  const UrlParts where = SplitUrl(url);
  if (where.hostname.empty()) return {};
  const std::time_t now = m_now();
  const std::lock_guard lock(m_mutex);
  std::vector<const Cookie*> matching;
  for (const Cookie& cookie : m_cookies) {
    if (cookie.expires != 0 && cookie.expires <= now) continue;
    // A host-only cookie needs the exact host; the others also go to the domain's subdomains.
    if (cookie.hostOnly ? where.hostname != cookie.domain : !DomainMatches(where.hostname, cookie.domain)) continue;
    if (!PathMatches(where.pathname, cookie.path)) continue;
    // The protocol from SplitUrl keeps its colon, so the comparison is with "https:".
    if (cookie.secure && where.protocol != "https:") continue;
    if (forScript && cookie.httpOnly) continue;
    matching.push_back(&cookie);
  }
  // Longest path first; cookies with equal path lengths keep the order they were set in.
  std::stable_sort(matching.begin(), matching.end(), [](const Cookie* a, const Cookie* b) {
    return a->path.size() != b->path.size() ? a->path.size() > b->path.size() : a->order < b->order;
  });
  std::string header;
  for (const Cookie* cookie : matching) {
    if (!header.empty()) header += "; ";
    // A nameless cookie is sent as its value alone, as it was received.
    header += cookie->name.empty() ? cookie->value : cookie->name + "=" + cookie->value;
  }
  return header;
}

std::size_t CookieJar::Count() const
{
  const std::lock_guard lock(m_mutex);
  // The count includes cookies that expired since the last Store, because only Store erases them.
  return m_cookies.size();
}

void CookieJar::Clear()
{
  const std::lock_guard lock(m_mutex);
  m_cookies.clear();
}

void CookieJar::DropExpired(std::time_t now)
{
  // Callers hold m_mutex. A cookie whose expires is 0 lasts the session and is never dropped here.
  std::erase_if(m_cookies, [now](const Cookie& c) { return c.expires != 0 && c.expires <= now; });
}

}  // namespace vetra::web
