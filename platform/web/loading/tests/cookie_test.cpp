// The session's cookies: the jar's rules and bounds, and a server's login that holds across
// pages, requests and page script.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/web/loading/cookie_jar.h"
#include "platform/web/page_host.h"
#include "platform/web/tests/loopback_server.h"

namespace vetra::web {
namespace {

// A fixed clock value, so expires and max-age decisions do not depend on when the test runs.
constexpr std::time_t kNow = 1'800'000'000;

class CookieJarTest : public ::testing::Test {
protected:
  // Every jar in this fixture reads its time from kNow rather than from the system clock.
  CookieJarTest() { jar.SetClockForTests([] { return kNow; }); }
  CookieJar jar;
};

TEST_F(CookieJarTest, CookiesGoBackToTheirHostAndPathOnly)
{
  jar.Store("http://report.example.com/app/login.asp", "SID=1");  // path /app
  jar.Store("http://report.example.com/app/login.asp", "ROOT=2; path=/");
  jar.Store("http://report.example.com/app/login.asp", "WIDE=3; domain=.example.com; path=/");
  jar.Store("http://report.example.com/app/login.asp", "SAFE=4; secure; path=/");
  jar.Store("http://report.example.com/app/login.asp", "HIDDEN=5; HttpOnly; path=/");
  jar.Store("http://report.example.com/app/login.asp", "OTHER=6; domain=other.com");  // not its domain
  jar.Store("http://report.example.com/app/login.asp", "TLD=7; domain=.com");
  jar.Store("http://report.example.com/app/login.asp", "OLD=8; expires=Thu, 01-Jan-1970 00:00:01 GMT");
  jar.Store("http://report.example.com/app/login.asp", "LATER=9; path=/; expires=Wed, 01-Jan-2200 00:00:00 GMT");
  jar.Store("http://report.example.com/app/login.asp", "BRIEF=10; path=/; max-age=60");

  // forScript asks as page script does, which leaves out HttpOnly cookies.
  struct Case {
    const char* url;
    bool forScript;
    const char* expected;
  };
  // Traced: the list page gets SID (its path is /app, taken from the login's directory), the
  // path=/ cookies, and WIDE through its domain. SAFE goes only over https. OTHER and TLD are
  // refused for their domains and OLD has already expired. /application does not get SID even
  // though it starts with "/app", so paths must match at a segment boundary. An upper-case host
  // with an explicit :80 matches like the plain host.
  const Case cases[] = {
      {"http://report.example.com/app/list.asp", false, "SID=1; ROOT=2; WIDE=3; HIDDEN=5; LATER=9; BRIEF=10"},
      {"http://report.example.com/app/list.asp", true, "SID=1; ROOT=2; WIDE=3; LATER=9; BRIEF=10"},
      {"https://report.example.com/application", false, "ROOT=2; WIDE=3; SAFE=4; HIDDEN=5; LATER=9; BRIEF=10"},
      {"http://www.example.com/", false, "WIDE=3"},
      {"http://REPORT.example.com:80/app", false, "SID=1; ROOT=2; WIDE=3; HIDDEN=5; LATER=9; BRIEF=10"},
      {"http://other.com/", false, ""},
      {"c:\\Vetra\\TempE\\page.html", false, ""},
  };
  // Each failure prints the URL and the script flag, since the same URL appears twice.
  for (const Case& c : cases) EXPECT_EQ(jar.CookiesFor(c.url, c.forScript), c.expected) << c.url << " " << c.forScript;

  // Expiry, removal by the server, and a script that may not replace an HttpOnly cookie.
  jar.SetClockForTests([] { return kNow + 61; });
  // max-age=0 removes ROOT outright.
  jar.Store("http://report.example.com/", "ROOT=gone; max-age=0");
  // The third argument marks the store as coming from script, so HIDDEN keeps its value 5.
  jar.Store("http://report.example.com/", "HIDDEN=script", true);
  // At kNow + 61, BRIEF's max-age of 60 has lapsed, so it is gone along with ROOT.
  EXPECT_EQ(jar.CookiesFor("http://report.example.com/app/x"), "SID=1; WIDE=3; HIDDEN=5; LATER=9");
}

TEST_F(CookieJarTest, AServerCannotMakeTheJarGrowWithoutEnd)
{
  // Storing 1000 names on one host cuts the jar back to kMaxCookiesPerHost. The checks below hold
  // only if the newest twenty, C980 to C999, are the ones left.
  for (int i = 0; i < 1000; ++i) jar.Store("http://flood.example.com/", "C" + std::to_string(i) + "=x; path=/");
  EXPECT_EQ(jar.Count(), kMaxCookiesPerHost);
  const std::string sent = jar.CookiesFor("http://flood.example.com/");
  EXPECT_EQ(sent.find("C979="), std::string::npos);  // the oldest went first
  EXPECT_NE(sent.find("C980=x"), std::string::npos);
  EXPECT_NE(sent.find("C999=x"), std::string::npos);

  // The value alone is kMaxCookieBytes long, so with its name the cookie is over the limit and is
  // dropped.
  jar.Store("http://flood.example.com/", "BIG=" + std::string(kMaxCookieBytes, 'x'));
  EXPECT_EQ(jar.CookiesFor("http://flood.example.com/").find("BIG"), std::string::npos);

  // 100 hosts with 20 cookies each makes 2000 stores, which the jar must cap at kMaxCookies in
  // total on top of the per-host bound.
  for (int host = 0; host < 100; ++host) {
    for (int i = 0; i < 20; ++i) {
      jar.Store("http://h" + std::to_string(host) + ".example.com/", "C" + std::to_string(i) + "=x");
    }
  }
  EXPECT_EQ(jar.Count(), kMaxCookies);
}

// The session jar is shared by the whole process, so it is cleared before and after each test to
// keep one test's cookies from reaching another.
class SessionCookieTest : public ::testing::Test {
protected:
  SessionCookieTest()
  {
    UseVirtualClock(true);
    CookieJar::Session().Clear();
    // Alerts are recorded rather than shown, so the page script's view of document.cookie can be
    // compared.
    callbacks.alert = [this](const std::string& text) { alerts.push_back(text); };
  }
  ~SessionCookieTest() override
  {
    CookieJar::Session().Clear();
    UseVirtualClock(false);
  }

  // Pumps while the page loads, and also while a timer is due at the current virtual time. The
  // loop is capped at 5000 turns, so a page that never settles fails instead of hanging.
  static bool Load(PageHost& host, const std::string& url)
  {
    if (!host.Navigate(url)) return false;
    for (int turn = 0; turn < 5000 && (host.Loading() || host.NextDueMs() == MonotonicMs()); ++turn) host.Pump();
    return !host.Loading();
  }

  vetra::testing::TempDrive drive;
  PageHostCallbacks callbacks;
  std::vector<std::string> alerts;
};

TEST_F(SessionCookieTest, AServersLoginHoldsAcrossItsPagesScriptsAndPictures)
{
  testing::LoopbackServer server;
  // The login answers with its session cookie and sends the browser on to the list.
  server.Serve("/login.asp", {.status = 302, .body = "moved",
                              .extraHeaders = "Set-Cookie: SID=s3cret; path=/; HttpOnly\r\n"
                                              "Set-Cookie: lang=ko; path=/\r\n"
                                              "Location: /app/list.asp\r\n"});
  server.Serve("/app/list.asp", {.body = "<title>List</title><script src=\"lib.js\"></script><script>"
                                         "alert(document.cookie);"
                                         "document.cookie = 'sort=date; path=/';"
                                         "document.cookie = 'SID=stolen; path=/';"
                                         "alert(document.cookie);</script>"});
  server.Serve("/app/lib.js", {.contentType = "application/javascript",
                               .body = "var lib = 1;",
                               .extraHeaders = "Set-Cookie: seen=lib; path=/app\r\n"});
  server.Serve("/app/next.asp", {.body = "<title>Next</title>"});
  PageHost host(callbacks);

  ASSERT_TRUE(Load(host, server.Url("/login.asp")));
  EXPECT_EQ(host.Title(), "List");
  EXPECT_EQ(host.Address(), server.Url("/app/list.asp"));  // relative links go from where it ended
  // The cookies from the 302 answer already go with the redirected request.
  EXPECT_NE(server.LastRequest("/app/list.asp").find("Cookie: SID=s3cret; lang=ko"), std::string::npos)
      << server.LastRequest("/app/list.asp");
  EXPECT_NE(server.LastRequest("/app/lib.js").find("SID=s3cret"), std::string::npos);
  // The script sees lang and seen but not the HttpOnly SID. Its sort cookie is added, and its
  // write of SID leaves no trace. seen=lib came from the answer for lib.js, which loaded before
  // the inline script ran.
  EXPECT_EQ(alerts, (std::vector<std::string>{"seen=lib; lang=ko", "seen=lib; lang=ko; sort=date"}));

  // The relative link resolves against /app/list.asp, so every cookie whose path covers /app goes
  // with it.
  ASSERT_TRUE(host.FollowLink("next.asp"));
  for (int turn = 0; turn < 5000 && host.Loading(); ++turn) host.Pump();
  const std::string request = server.LastRequest("/app/next.asp");
  for (const char* sent : {"seen=lib", "SID=s3cret", "lang=ko", "sort=date"}) {
    EXPECT_NE(request.find(sent), std::string::npos) << sent << "\n" << request;
  }
  // The script's SID value never reached the jar, because SID is HttpOnly.
  EXPECT_EQ(request.find("stolen"), std::string::npos);

  // A local page has no cookies to read or set.
  drive.WriteFile("Vetra/TempE/local.html", "<script>document.cookie = 'x=1'; alert('[' + document.cookie + ']');</script>");
  alerts.clear();
  // The test expects the alert to be there right after Navigate, with no pumping.
  ASSERT_TRUE(host.Navigate("c:\\Vetra\\TempE\\local.html"));
  EXPECT_EQ(alerts, std::vector<std::string>{"[]"});
}

}  // namespace
}  // namespace vetra::web
