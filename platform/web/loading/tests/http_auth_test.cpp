// HTTP Basic authentication: the page host asks for a login, tries it, keeps it for the server.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/web/loading/http_auth.h"
#include "platform/web/page_host.h"
#include "platform/web/tests/loopback_server.h"

namespace vetra::web {
namespace {

// Scheme and parameter names match regardless of case and leading blanks are skipped. Quoted
// realms lose their escapes, and any scheme other than Basic gives nullopt. ServerOf lower-cases
// the host and writes the default port.
TEST(HttpAuth, ChallengesAndServers)
{
  EXPECT_EQ(BasicRealm("Basic realm=\"Report server\""), "Report server");
  EXPECT_EQ(BasicRealm(" basic REALM=workshop, charset=\"UTF-8\""), "workshop");
  EXPECT_EQ(BasicRealm("Basic realm=\"a \\\"quoted\\\" one\""), "a \"quoted\" one");
  EXPECT_EQ(BasicRealm("Digest realm=\"x\", nonce=\"1\""), std::nullopt);
  EXPECT_EQ(ServerOf("http://Report.example.com/a/b.asp"), "http://report.example.com:80");
  EXPECT_EQ(ServerOf("https://r.example.com:8443/"), "https://r.example.com:8443");
  EXPECT_EQ(ServerOf("c:\\Vetra\\page.html"), "");
}

class HttpAuthTest : public ::testing::Test {
protected:
  HttpAuthTest()
  {
    UseVirtualClock(true);
    SessionCredentials::Session().Clear();
    // Records each server and realm it is asked about, then answers from the queue in order; an
    // empty queue answers as a cancel.
    callbacks.askCredentials = [this](const std::string& server, const std::string& realm) -> std::optional<Credentials> {
      asked.push_back(server + " " + realm);
      if (answers.empty()) return std::nullopt;
      const std::optional<Credentials> answer = answers.front();
      answers.pop_front();
      return answer;
    };
    // Counts navigation failures, so the tests can show that refusals and retries are not reported
    // as errors.
    callbacks.navigateError = [this](const std::string&, FetchFailure) { ++errors; };
  }
  ~HttpAuthTest() override
  {
    SessionCredentials::Session().Clear();
    UseVirtualClock(false);
  }

  // An ASSERT inside a void helper only returns from the helper, so a failed Navigate ends this
  // load but not the test.
  static void Load(PageHost& host, const std::string& url)
  {
    ASSERT_TRUE(host.Navigate(url));
    for (int turn = 0; turn < 5000 && host.Loading(); ++turn) host.Pump();
  }

  PageHostCallbacks callbacks;
  std::vector<std::string> asked;
  std::deque<std::optional<Credentials>> answers;
  int errors = 0;
};

TEST_F(HttpAuthTest, ALoginIsAskedTriedAndKeptForTheServer)
{
  testing::LoopbackServer server;
  const std::string kimRight = "Basic a2ltOnJpZ2h0";  // kim:right
  server.Serve("/secure/list.html", {.body = "<title>List</title><img src=\"pic.bmp\">",
                                     .required = "Authorization: " + kimRight, .realm = "Workshop"});
  server.Serve("/secure/pic.bmp", {.contentType = "image/bmp", .body = "BM", .required = "Authorization: " + kimRight,
                                   .realm = "Workshop"});
  // A Korean server names its realm in its own code page, as the system writes text.
  server.Serve("/secure/next.html", {.body = "<title>Next</title>", .required = "Authorization: " + kimRight,
                                     .realm = Cp949("정비소")});
  // where is the server written the way the ask callback receives it.
  const std::string where = "http://127.0.0.1:" + server.Url("").substr(17);
  // The first answer is refused by the server, so the user is asked a second time; that is why
  // asked holds two identical entries.
  answers = {Credentials{"kim", "wrong"}, Credentials{"kim", "right"}};
  PageHost host(callbacks);

  Load(host, server.Url("/secure/list.html"));
  EXPECT_EQ(host.Title(), "List");
  EXPECT_EQ(asked, (std::vector<std::string>{where + " Workshop", where + " Workshop"}));
  EXPECT_NE(server.LastRequest("/secure/list.html").find("Authorization: " + kimRight), std::string::npos);
  // The picture was fetched with the remembered login, and nothing more was asked.
  EXPECT_TRUE(host.Resource(server.Url("/secure/pic.bmp")).ok);  // the page's pictures go with it
  // The refused tries add no history entries.
  EXPECT_EQ(host.HistoryLength(), 1u);

  // The next page of the server is not asked for again, and sends the login at once.
  Load(host, server.Url("/secure/next.html"));
  EXPECT_EQ(host.Title(), "Next");
  // The credentials are kept per server rather than per realm, so next.html goes out with the
  // login on its first request and nothing is asked, although its realm differs.
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(server.Requests("/secure/next.html"), 1u);
  SessionCredentials::Session().Clear();
  answers = {Credentials{"kim", "right"}};
  Load(host, server.Url("/secure/next.html"));
  // Once the session is cleared, the user is asked again, and the realm reaches the callback in
  // the server's code page, unchanged.
  EXPECT_EQ(asked.back(), where + " " + Cp949("정비소"));
  EXPECT_EQ(errors, 0);
}

TEST_F(HttpAuthTest, CancelShowsTheServersAnswerAndAskingEndsAfterThreeTries)
{
  testing::LoopbackServer server;
  server.Serve("/secure/list.html", {.body = "<title>List</title>", .required = "Authorization: Basic a2ltOnJpZ2h0\r\n",
                                     .realm = "Workshop"});
  PageHost host(callbacks);
  // A cancel on the first ask ends the load with the server's refusal showing.
  answers = {std::nullopt};
  Load(host, server.Url("/secure/list.html"));
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(host.Title(), "Denied");

  asked.clear();
  // Three wrong logins use up the tries, so the fourth answer is never asked for. The server sees
  // five requests: one from the cancelled load, then one here without a login and three with one.
  answers = {Credentials{"a", "1"}, Credentials{"b", "2"}, Credentials{"c", "3"}, Credentials{"kim", "right"}};
  Load(host, server.Url("/secure/list.html"));
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(host.Title(), "Denied");
  EXPECT_EQ(server.Requests("/secure/list.html"), 5u);

  // Without a way to ask, the answer shows as it came.
  callbacks.askCredentials = nullptr;
  PageHost other(callbacks);
  Load(other, server.Url("/secure/list.html"));
  EXPECT_EQ(other.Title(), "Denied");
}

}  // namespace
}  // namespace vetra::web
