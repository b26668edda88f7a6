// Navigation of the page host: the history's bound, the longest address a page may go to,
// location and history from script, meta refresh, new viewers and closing the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/process.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/web/page_host.h"
#include "platform/web/tests/loopback_server.h"

namespace vetra::web {
namespace {

class NavigationTest : public ::testing::Test {
protected:
  NavigationTest()
  {
    UseVirtualClock(true);
    m_previousSink = SetTraceSink([this](std::string_view text) { traces += Utf8(text); });
    m_previousStarter = SetProcessStarterForTests([this](const std::string& commandLine) {
      started.push_back(commandLine);
      return true;
    });
    callbacks.titleChange = [this](const std::string& title) { titles.push_back(title); };
    callbacks.alert = [this](const std::string& text) { alerts.push_back(text); };
    callbacks.navigateError = [this](const std::string& address, FetchFailure) { errors.push_back(address); };
  }
  ~NavigationTest() override
  {
    SetProcessStarterForTests(std::move(m_previousStarter));
    SetTraceSink(std::move(m_previousSink));
    UseVirtualClock(false);
  }

  std::string WritePage(const std::string& name, const std::string& bytes)
  {
    drive.WriteFile("Vetra/TempE/" + name, bytes);
    return "c:\\Vetra\\TempE\\" + name;
  }

  void Advance(PageHost& host, std::uint64_t ms)
  {
    AdvanceVirtualClock(ms);
    host.Pump();
  }

  static void Settle(PageHost& host)
  {
    for (int turn = 0; turn < 5000 && (host.Loading() || host.NextDueMs() == MonotonicMs()); ++turn) host.Pump();
  }

  vetra::testing::TempDrive drive;
  PageHostCallbacks callbacks;
  std::vector<std::string> titles, alerts, errors, started;
  std::string traces;

private:
  TraceSink m_previousSink;
  ProcessStarter m_previousStarter;
};

TEST_F(NavigationTest, TheHistoryKeepsItsLatestEntriesOnly)
{
  const std::string one = WritePage("one.html", "<title>One</title>");
  WritePage("two.html", "<title>Two</title>");
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(one));
  for (int i = 0; i < 3 * static_cast<int>(kMaxHistoryEntries); ++i) {
    ASSERT_TRUE(host.FollowLink(i % 2 == 0 ? "two.html" : "one.html"));
  }
  EXPECT_EQ(host.HistoryLength(), kMaxHistoryEntries);
  int backs = 0;
  while (host.GoBack()) ++backs;
  EXPECT_EQ(backs, static_cast<int>(kMaxHistoryEntries) - 1);
  EXPECT_EQ(host.Title(), "Two");  // the oldest entries went first
}

TEST_F(NavigationTest, AnAddressLongerThanABrowserTakesIsRefusedWhereverThePageGoes)
{
  testing::LoopbackServer server;
  const std::string base = server.Url("/grow.html");
  // The longest address taken, and one character more.
  const std::string longest = base + "?" + std::string(kMaxAddressLength - base.size() - 1, 'a');
  server.Serve("/grow.html", {.body = "<title>Grow</title><script>"
                                      "var tail = 'a'; while (tail.length < 2 * 1024 * 1024) tail += tail;"
                                      "setInterval(function () { location.href = 'grow.html?' + tail; }, 10);"
                                      "</script>"});
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(base));
  Settle(host);
  ASSERT_EQ(host.Title(), "Grow");
  for (int i = 0; i < 10; ++i) Advance(host, 10);
  EXPECT_TRUE(host.Address() == base) << host.Address().size();
  EXPECT_EQ(host.HistoryLength(), 1u);
  EXPECT_NE(traces.find("longer than"), std::string::npos) << traces.substr(0, 300);

  // Links, the window's own command and window.open alike.
  EXPECT_FALSE(host.FollowLink(longest + "a"));
  EXPECT_FALSE(host.Navigate(longest + "a"));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(host.Address() == base) << host.Address().size();
  server.Serve("/open.html", {.body = "<script>var t = 'b'; while (t.length < 3000) t += t; window.open('grow.html?' + t);</script>"});
  ASSERT_TRUE(host.FollowLink("open.html"));
  Settle(host);
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(host.FollowLink(longest));
}

}  // namespace
}  // namespace vetra::web
