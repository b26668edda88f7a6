#include "platform/web/loading/fetch.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <optional>
#include <mutex>

#include "platform/base/regular_file.h"
#include "platform/base/text.h"
#include "platform/base/unique_file.h"
#include "platform/web/loading/cookie_jar.h"
#include "platform/web/loading/http_auth.h"

namespace vetra::web {
namespace {

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// How many times a server may send a request on (as libcurl's own default of browsers' time).
constexpr int kMaxRedirects = 10;

bool IsRedirect(long status)
{
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool IsHttpUrl(std::string_view url)
{
  const std::string lower = ToLowerAscii(url.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

std::string Megabytes(std::size_t bytes)
{
  return std::to_string(bytes / (1024 * 1024)) + " MB";
}

std::string TooLargeText()
{
  return "larger than a page may be (" + Megabytes(kMaxPageBytes) + ")";
}

FetchFailure FailureOf(CURLcode result)
{
  switch (result) {
    case CURLE_OPERATION_TIMEDOUT: return FetchFailure::timedOut;
    case CURLE_FILESIZE_EXCEEDED: return FetchFailure::tooLarge;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return FetchFailure::unsupported;
    default: return FetchFailure::unreachable;
  }
}

// One HTTP GET as the viewer makes it, on an easy handle that a blocking call or a multi handle
// drives. libcurl keeps the addresses of its error text and page: it stays where it was made.
struct HttpRequest {
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  std::unique_ptr<CURL, CurlDeleter> curl;
  std::string noProxy;
  char errorText[CURL_ERROR_SIZE] = {};
  FetchedPage page;
  std::shared_ptr<ByteAllowance> shared;  // what the body's bytes are also taken from, if set
  std::size_t takenFromShared = 0;
  std::string tooLarge;  // why the body was refused, once it was
  std::string url;       // where this hop of the request goes
  std::string cookies;   // the session's cookies for it
  Credentials login;     // the session's login for its server, if any
  int redirects = 0;

  explicit HttpRequest(const std::string& address, std::shared_ptr<ByteAllowance> allowance = nullptr)
      : curl(curl_easy_init()), shared(std::move(allowance))
  {
    if (!curl) return;
    // A page's address is http or https, and so is every address a server sends it on to: a
    // redirect never opens a connection of another kind, nor a file. Redirects are followed
    // here, one request at a time, so that each goes with the cookies of its own address.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    // An answer whose length is already past the limit is refused before its body comes.
    curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxPageBytes));
    curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, &HttpRequest::ReceiveHeader);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    // The machine itself is never reached through a proxy; other exceptions stay as configured.
    noProxy = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
      if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
        noProxy += std::string(",") + value;
        break;
      }
    }
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &HttpRequest::ReceiveBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, this);
    Aim(address);
  }

  // Points the request at `address`, with the session's cookies for it.
  void Aim(const std::string& address)
  {
    url = address;
    page.url = address;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    cookies = CookieJar::Session().CookiesFor(url);
    curl_easy_setopt(curl.get(), CURLOPT_COOKIE, cookies.empty() ? nullptr : cookies.c_str());
    // The login the user gave for this server goes with each of its requests, and only its.
    const std::optional<Credentials> known = SessionCredentials::Session().For(ServerOf(url));
    login = known.value_or(Credentials{});
    curl_easy_setopt(curl.get(), CURLOPT_HTTPAUTH, known ? CURLAUTH_BASIC : CURLAUTH_NONE);
    curl_easy_setopt(curl.get(), CURLOPT_USERNAME, known ? login.user.c_str() : nullptr);
    curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, known ? login.password.c_str() : nullptr);
  }

  // A header line of an answer: its cookies go into the session's jar.
  static std::size_t ReceiveHeader(char* data, std::size_t size, std::size_t count, void* user)
  {
    auto& self = *static_cast<HttpRequest*>(user);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) self.page.authenticate.clear();  // the head of another answer
    constexpr std::string_view kChallenge = "www-authenticate:";
    if (line.size() > kChallenge.size() && ToLowerAscii(line.substr(0, kChallenge.size())) == kChallenge &&
        self.page.authenticate.size() < 4096) {
      // Of several challenges the Basic one counts.
      const std::string_view challenge = line.substr(kChallenge.size());
      if (self.page.authenticate.empty() || BasicRealm(challenge)) self.page.authenticate = std::string(challenge);
    }
    constexpr std::string_view kSetCookie = "set-cookie:";
    if (line.size() > kSetCookie.size() && ToLowerAscii(line.substr(0, kSetCookie.size())) == kSetCookie) {
      CookieJar::Session().Store(self.url, line.substr(kSetCookie.size()));
    }
    return bytes;
  }

  // Sends `body` as a form's POST (libcurl names it application/x-www-form-urlencoded); a
  // redirect after it is followed with GET, as browsers do.
  void SetPostBody(const std::string& body)
  {
    if (!curl) return;
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_COPYPOSTFIELDS, body.c_str());
  }

  ~HttpRequest()
  {
    if (!page.ok) DropBody();
  }

  // A piece of the body, kept while it stays within the limits. Anything short of the whole
  // piece makes libcurl end the transfer and drop its connection: an answer that never ends
  // stops at the limit.
  static std::size_t ReceiveBody(char* data, std::size_t size, std::size_t count, void* user)
  {
    auto& self = *static_cast<HttpRequest*>(user);
    const std::size_t bytes = size * count;
    if (bytes > kMaxPageBytes - self.page.bytes.size()) {
      self.tooLarge = TooLargeText();
      return 0;
    }
    if (self.shared) {
      if (!self.shared->Take(bytes)) {
        self.tooLarge = "more than the scripts and pictures of one page may hold together (" +
                        Megabytes(kMaxPageResourceBytes) + ")";
        return 0;
      }
      self.takenFromShared += bytes;
    }
    self.page.bytes.append(data, bytes);
    return bytes;
  }

  // Lets the body go, and what it took from the shared allowance with it.
  void DropBody()
  {
    page.bytes = std::string();
    if (shared) shared->GiveBack(takenFromShared);
    takenFromShared = 0;
  }

  // The page once the transfer has ended with `result`; true (the request aimed at its next
  // address, its body dropped) when the server sent it on and it is to be made again.
  bool Finish(CURLcode result)
  {
    if (result != CURLE_OK) {
      page.error = !tooLarge.empty()                   ? tooLarge
                   : result == CURLE_FILESIZE_EXCEEDED ? TooLargeText()
                   : errorText[0] != '\0'              ? std::string(errorText)
                                                       : std::string(curl_easy_strerror(result));
      page.failure = !tooLarge.empty() ? FetchFailure::tooLarge : FailureOf(result);
      DropBody();
      return false;
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    char* next = nullptr;
    curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_URL, &next);
    if (IsRedirect(status) && next != nullptr) {
      DropBody();
      if (!IsHttpUrl(next)) {
        page.error = "a redirect to " + std::string(next) + " is not followed";
        page.failure = FetchFailure::unsupported;
        return false;
      }
      if (++redirects > kMaxRedirects) {
        page.error = "more than " + std::to_string(kMaxRedirects) + " redirects";
        page.failure = FetchFailure::unreachable;
        return false;
      }
      Aim(next);
      return true;
    }
    char* contentType = nullptr;
    curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType != nullptr) page.contentType = contentType;
    page.status = status;
    if (status < 200 || status > 299) {
      page.error = "HTTP status " + std::to_string(status);
      page.failure = FetchFailure::refused;
      if (status != 401) DropBody();
      return false;
    }
    page.ok = true;
    return false;
  }
};

void InitialiseCurl()
{
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

FetchedPage FetchHttp(const std::string& url)
{
  InitialiseCurl();
  HttpRequest request(url);
  if (!request.curl) return FailedFetch("cannot start an HTTP transfer", FetchFailure::unreachable);
  while (request.Finish(curl_easy_perform(request.curl.get()))) {
  }
  return std::move(request.page);
}

// A local file, read only as far as a page may hold.
FetchedPage FetchFile(const std::filesystem::path& path)
{
  FetchedPage page;
  const vetra::UniqueFile file(vetra::FopenRegularFile(path, "rb"));
  char block[65536];
  while (file) {
    const std::size_t got = std::fread(block, 1, sizeof block, file.get());
    if (got > kMaxPageBytes - page.bytes.size()) {
      return FailedFetch(path.string() + " is " + TooLargeText(), FetchFailure::tooLarge);
    }
    page.bytes.append(block, got);
    if (got < sizeof block) break;
  }
  if (!file || std::ferror(file.get())) {
    return FailedFetch("cannot open " + path.string(), FetchFailure::notFound);
  }
  page.ok = true;
  return page;
}

}  // namespace

ByteAllowance::~ByteAllowance()
{
  if (m_whole) m_whole->GiveBack(m_taken);
}

bool ByteAllowance::Take(std::size_t bytes)
{
  if (bytes > m_left) return false;
  if (m_whole && !m_whole->Take(bytes)) return false;
  m_left -= bytes;
  if (m_whole) m_taken += bytes;
  return true;
}

void ByteAllowance::GiveBack(std::size_t bytes)
{
  m_left += bytes;
  if (!m_whole) return;
  const std::size_t back = std::min(bytes, m_taken);
  m_taken -= back;
  m_whole->GiveBack(back);
}

FetchedPage Fetch(const PageAddress& address)
{
  switch (address.kind) {
    case AddressKind::Http: return FetchHttp(address.url);
    case AddressKind::File: return FetchFile(address.localPath);
    case AddressKind::Empty: {
      FetchedPage blank;
      blank.ok = true;
      return blank;
    }
    case AddressKind::Unsupported: break;
  }
  return FailedFetch("unsupported address " + address.url, FetchFailure::unsupported);
}

struct PageTransfer::Curl {
  CURLM* multi = nullptr;
  HttpRequest request;
  bool done = false;

  Curl(const std::string& url, std::shared_ptr<ByteAllowance> shared, const std::optional<std::string>& postBody)
      : request(url, std::move(shared))
  {
    if (postBody) request.SetPostBody(*postBody);
    multi = curl_multi_init();
    if (multi == nullptr || !request.curl || curl_multi_add_handle(multi, request.curl.get()) != CURLM_OK) {
      request.page = FailedFetch("cannot start an HTTP transfer", FetchFailure::unreachable);
      done = true;
    }
  }
  ~Curl()
  {
    if (multi == nullptr) return;
    // Removing an unfinished transfer and cleaning its handle up closes its connection.
    if (request.curl) curl_multi_remove_handle(multi, request.curl.get());
    request.curl.reset();
    curl_multi_cleanup(multi);
  }
};

PageTransfer::PageTransfer(const std::string& url, std::shared_ptr<ByteAllowance> shared,
                           std::optional<std::string> postBody)
{
  InitialiseCurl();
  m_curl = std::make_unique<Curl>(url, std::move(shared), postBody);
}

PageTransfer::~PageTransfer() = default;

bool PageTransfer::Poll(int waitMs)
{
  Curl& c = *m_curl;
  if (c.done) return true;
  if (waitMs > 0) curl_multi_wait(c.multi, nullptr, 0, waitMs, nullptr);
  int running = 0;
  curl_multi_perform(c.multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(c.multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    if (c.request.Finish(message->data.result)) {
      // Sent on: the same handle makes the request again at its new address.
      curl_multi_remove_handle(c.multi, c.request.curl.get());
      if (curl_multi_add_handle(c.multi, c.request.curl.get()) == CURLM_OK) continue;
      c.request.page = FailedFetch("cannot start an HTTP transfer", FetchFailure::unreachable);
    }
    c.done = true;
  }
  if (!c.done && running == 0) {
    // A request made again runs from the next turn on.
    curl_multi_perform(c.multi, &running);
  }
  return c.done;
}

const FetchedPage& PageTransfer::Result() const
{
  return m_curl->request.page;
}

}  // namespace vetra::web
