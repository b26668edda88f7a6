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
#include "platform/web/tests/page_host_fixture.h"

namespace vetra::web {
namespace {

// Fixture that runs each test on the virtual clock and swaps in a process starter that only
// records command lines in started. It also collects the titles, alerts and navigation errors the
// host reports through its callbacks, so a test can check what a page did without a real window or
// viewer.
class NavigationTest : public testing::PageHostFixture {
protected:
  NavigationTest()
  {
    // Timers and refresh deadlines then move only when a test calls Advance or
    // AdvanceVirtualClock, so the times the tests check, such as NextDueMs against MonotonicMs,
    // stay exact.
    UseVirtualClock(true);
    // The starter in place before is kept so the destructor can put it back. The replacement
    // returns true, so the host takes every start as a success and goes on as if a viewer had
    // opened.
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
    // Undone in the reverse order of the constructor's setup, so tests that follow see the starter
    // and clock they had before.
    SetProcessStarterForTests(std::move(m_previousStarter));
    UseVirtualClock(false);
  }

  static void Settle(PageHost& host)
  {
    // Pumps while a load is in flight or a timer is due at this very moment. Because the virtual
    // clock does not move here, later timers wait for Advance. The 5000-turn cap keeps a page that
    // keeps itself busy, like grow.html's 10 ms interval, from hanging the test.
    for (int turn = 0; turn < 5000 && (host.Loading() || host.NextDueMs() == MonotonicMs()); ++turn) host.Pump();
  }

  // Filled in the order the callbacks fire. started holds the full command line the host asked to
  // run, which is the viewer path followed by the address.
  std::vector<std::string> titles, alerts, errors, started;

private:
  // Restored by the destructor.
  ProcessStarter m_previousStarter;
};

TEST_F(NavigationTest, TheHistoryKeepsItsLatestEntriesOnly)
{
  const std::string one = WritePage("one.html", "<title>One</title>");
  WritePage("two.html", "<title>Two</title>");
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(one));
  // The first Navigate plus these follows makes 3k+1 entries, where k is kMaxHistoryEntries; only
  // the newest k may remain. Even i goes to two.html, so entry j (j >= 1) is two.html when j is
  // odd.
  for (int i = 0; i < 3 * static_cast<int>(kMaxHistoryEntries); ++i) {
    ASSERT_TRUE(host.FollowLink(i % 2 == 0 ? "two.html" : "one.html"));
  }
  // The history is capped at k entries rather than growing with every follow.
  EXPECT_EQ(host.HistoryLength(), kMaxHistoryEntries);
  int backs = 0;
  while (host.GoBack()) ++backs;
  // From the newest of k entries, the oldest is reached after k-1 steps back, and GoBack then
  // reports false.
  EXPECT_EQ(backs, static_cast<int>(kMaxHistoryEntries) - 1);
  // The oldest kept entry is index 2k+1, which is odd, so it is two.html. With k = 4, 13 entries
  // were made; 9 to 12 are kept, and entry 9 came from i = 8.
  EXPECT_EQ(host.Title(), "Two");  // the oldest entries went first
}

TEST_F(NavigationTest, AnAddressLongerThanABrowserTakesIsRefusedWhereverThePageGoes)
{
  testing::LoopbackServer server;
  const std::string base = server.Url("/grow.html");
  // The longest address taken, and one character more.
  const std::string longest = base + "?" + std::string(kMaxAddressLength - base.size() - 1, 'a');
  // The script doubles tail up to 2 MiB, then every 10 ms tries to go to an address that long, far
  // past the limit.
  server.Serve("/grow.html", {.body = "<title>Grow</title><script>"
                                      "var tail = 'a'; while (tail.length < 2 * 1024 * 1024) tail += tail;"
                                      "setInterval(function () { location.href = 'grow.html?' + tail; }, 10);"
                                      "</script>"});
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(base));
  Settle(host);
  ASSERT_EQ(host.Title(), "Grow");
  // Ten 10 ms steps fire the interval ten times. Each attempt must be refused, leaving the address
  // and the single history entry as they were.
  for (int i = 0; i < 10; ++i) Advance(host, 10);
  // On failure this prints only the length, so a 2 MB address does not flood the output.
  EXPECT_TRUE(host.Address() == base) << host.Address().size();
  EXPECT_EQ(host.HistoryLength(), 1u);
  // The refusal leaves a trace; the first 300 characters are printed on failure.
  EXPECT_NE(traces.find("longer than"), std::string::npos) << traces.substr(0, 300);

  // Links, the window's own command and window.open alike.
  EXPECT_FALSE(host.FollowLink(longest + "a"));
  EXPECT_FALSE(host.Navigate(longest + "a"));
  // Two refused calls and ten refused script navigations leave a single navigateError entry.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(host.Address() == base) << host.Address().size();
  // t doubles 1, 2, 4 … up to 4096 characters before the loop stops; the test expects no viewer to
  // be started for that address.
  server.Serve("/open.html", {.body = "<script>var t = 'b'; while (t.length < 3000) t += t; window.open('grow.html?' + t);</script>"});
  ASSERT_TRUE(host.FollowLink("open.html"));
  Settle(host);
  EXPECT_TRUE(started.empty());
  // An address of exactly kMaxAddressLength is still taken, so the refusal begins at one character
  // past the limit.
  EXPECT_TRUE(host.FollowLink(longest));
}

TEST_F(NavigationTest, LocationPartsAssignReplaceReloadAndHistoryFromScript)
{
  testing::LoopbackServer server;
  server.Serve("/app/a.html", {.body = "<title>A</title>"});
  // history.length is 2 (a and b). location.replace then puts c in b's entry rather than adding
  // one.
  server.Serve("/app/b.html", {.body = "<title>B</title><script>alert('b ' + history.length);"
                                       "location.replace('c.html?x=1#top');</script>"});
  // The served key includes the query, so only the address with ?x=1 gets this page.
  server.Serve("/app/c.html?x=1", {.body = "<title>C</title><script>"
                                           "var l = window.location;"
                                           "alert([l.protocol, l.host, l.hostname, l.port, l.pathname, l.search,"
                                           " l.hash, history.length].join('|'));"
                                           "</script>"});
  // Counts its loads in a cookie, and reloads itself until the third.
  server.Serve("/app/r.html", {.body = "<title>R</title><script>"
                                       "var m = document.cookie.match(/n=(\\d+)/); var n = m ? +m[1] + 1 : 1;"
                                       "document.cookie = 'n=' + n; alert('load ' + n);"
                                       "if (n == 2) history.go(0); else if (n < 3) location.reload();</script>"});
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(server.Url("/app/a.html")));
  Settle(host);
  ASSERT_TRUE(host.FollowLink("b.html"));
  Settle(host);
  EXPECT_EQ(host.Title(), "C");
  const std::string port = server.Url("").substr(std::string("http://127.0.0.1:").size());
  // After the replace, the history is still 2 entries; the hash #top reaches location.hash though
  // it was never sent to the server.
  EXPECT_EQ(alerts, (std::vector<std::string>{"b 2", "http:|127.0.0.1:" + port + "|127.0.0.1|" + port +
                                                         "|/app/c.html|?x=1|#top|2"}));

  // A part set goes to the address with that part; a fragment of the same page loads nothing.
  alerts.clear();
  server.Serve("/app/c.html?x=1", {.body = "<title>C2</title><script>location.hash = 'end';</script>"});
  // Navigate adds entry 3. The script's hash change then adds entry 4 without loading the page
  // again.
  ASSERT_TRUE(host.Navigate(server.Url("/app/c.html?x=1")));
  Settle(host);
  EXPECT_EQ(host.Address(), server.Url("/app/c.html?x=1#end"));
  // The four entries are a, c (in b's place), c, and c#end.
  EXPECT_EQ(host.HistoryLength(), 4u);
  server.Serve("/app/c.html?x=1", {.body = "<title>C3</title><script>location.search = 'y=2';</script>"});
  server.Serve("/app/c.html?y=2", {.body = "<title>D</title>"});
  // Setting location.search keeps the path and swaps only the query, so the page moves on to
  // c.html?y=2.
  ASSERT_TRUE(host.Navigate(server.Url("/app/c.html?x=1")));
  Settle(host);
  EXPECT_EQ(host.Address(), server.Url("/app/c.html?y=2"));
  EXPECT_EQ(host.Title(), "D");

  // Reloads keep the history as it is; history.go(-n) goes back n pages.
  const std::size_t before = host.HistoryLength();
  // The cookie carries the count across loads. Load 1 calls location.reload and load 2 calls
  // history.go(0); load 3 stops.
  ASSERT_TRUE(host.FollowLink("r.html"));
  Settle(host);
  EXPECT_EQ(alerts, (std::vector<std::string>{"load 1", "load 2", "load 3"}));
  // Neither reload adds an entry; only r.html itself does.
  EXPECT_EQ(host.HistoryLength(), before + 1);
  // Back from back.html, two entries lie r.html and then D. The test expects go(-30), which
  // reaches past the start, to leave no mark.
  server.Serve("/app/back.html", {.body = "<title>Back</title><script>history.go(-30); history.go(-2);</script>"});
  ASSERT_TRUE(host.FollowLink("back.html"));
  Settle(host);
  EXPECT_EQ(host.Title(), "D");
  // Going back moves within the history without dropping entries, so r.html and back.html both
  // stay.
  EXPECT_EQ(host.HistoryLength(), before + 2);
}

TEST_F(NavigationTest, AMetaRefreshGoesOnTheClockAndStopCancelsIt)
{
  testing::LoopbackServer server;
  // Address of the page written to the temp drive, for the refresh that must be refused below.
  const std::string fileUrl = "file://" + (drive / "Vetra/TempE").string() + "/local.html";
  WritePage("local.html", "<title>Local</title>");
  // Upper-case META and a quoted URL inside CONTENT, with a 2-second delay.
  server.Serve("/wait.html", {.body = "<html><head><META HTTP-EQUIV=\"Refresh\" CONTENT=\"2; URL='next.html'\">"
                                      "<title>Wait</title></head></html>"});
  server.Serve("/next.html", {.body = "<meta http-equiv=refresh content=\"1\"><title>Next</title><script>"
                                      "var m = document.cookie.match(/r=(\\d+)/); var n = m ? +m[1] + 1 : 1;"
                                      "document.cookie = 'r=' + n; alert('next ' + n);</script>"});
  server.Serve("/away.html", {.body = "<meta http-equiv=refresh content=\"0;url=" + fileUrl + "\"><title>Away</title>"});
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(server.Url("/wait.html")));
  Settle(host);
  // The refresh is due exactly 2000 ms after the page settled, on the virtual clock.
  EXPECT_EQ(host.NextDueMs(), MonotonicMs() + 2000);
  Advance(host, 1999);
  EXPECT_EQ(host.Title(), "Wait");
  // The 2000th millisecond makes the refresh due; Settle then loads next.html.
  Advance(host, 1);
  Settle(host);
  EXPECT_EQ(host.Title(), "Next");
  EXPECT_EQ(host.Address(), server.Url("/next.html"));
  Advance(host, 1000);  // without an address it loads the page again
  Settle(host);
  EXPECT_EQ(alerts, (std::vector<std::string>{"next 1", "next 2"}));
  // wait.html and next.html; the refresh of the same page added nothing.
  EXPECT_EQ(host.HistoryLength(), 2u);
  // Stop drops the pending 1-second refresh, so 5000 ms later there is still no third load.
  host.Stop();  // Esc: the page stays
  Advance(host, 5000);
  Settle(host);
  EXPECT_EQ(alerts.size(), 2u);

  // A server's page refreshes to no local file.
  ASSERT_TRUE(host.Navigate(server.Url("/away.html")));
  Settle(host);
  // A 0-second refresh is due at once; 10 ms is enough for it to run, yet the title stays Away.
  Advance(host, 10);
  Settle(host);
  EXPECT_EQ(host.Title(), "Away");
  EXPECT_NE(traces.find("may not open the local file"), std::string::npos) << traces;
}

TEST_F(NavigationTest, WindowOpenAndLinksToAnotherWindowStartAViewerOfTheirOwn)
{
  testing::LoopbackServer server;
  // The command line is this prefix, including its trailing space, followed by the address.
  const std::string viewer = "C:\\Vetra\\Fenmark\\Viewer.exe ";
  // The relative name is resolved against the page's folder with its space kept. The window name
  // and features do not show up on the command line.
  const std::string local = WritePage("local.html", "<title>Local</title><script>"
                                                    "var w = window.open('other page.html', 'name', 'width=100');"
                                                    "w.focus(); alert(w.closed);</script>");
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(local));
  // The drive letter shows up in lower case here, unlike the viewer path.
  EXPECT_EQ(started, std::vector<std::string>{viewer + "c:\\Vetra\\TempE\\other page.html"});
  EXPECT_EQ(alerts, std::vector<std::string>{"false"});  // the script goes on with the window it opened
  EXPECT_EQ(host.Title(), "Local");

  // A server's page: its own server, no local file, nothing but http(s), no empty window.
  started.clear();
  const std::string fileUrl = "file://" + (drive / "Vetra/TempE").string() + "/local.html";
  // Doubled backslashes in the C++ text become single ones in the script's string. Six opens are
  // tried: a local file URL, a drive path, ftp, javascript:, no address at all, and list.html.
  server.Serve("/menu.html", {.body = "<title>Menu</title><script>"
                                      "window.open('" + fileUrl + "'); window.open('c:\\\\Vetra\\\\TempE\\\\local.html');"
                                      "window.open('ftp://127.0.0.1/x'); window.open('javascript:alert(1)'); window.open();"
                                      "window.open('list.html');</script>"});
  ASSERT_TRUE(host.Navigate(server.Url("/menu.html")));
  Settle(host);
  // Of the six, only the server's own http page starts a viewer.
  EXPECT_EQ(started, std::vector<std::string>{viewer + server.Url("/list.html")}) << traces;
  // _blank starts a viewer and the page stays.
  EXPECT_TRUE(host.FollowLink("report.html", "_blank"));
  EXPECT_TRUE(host.FollowLink("report.html", "Report"));  // a window of that name: there are no others
  EXPECT_EQ(host.Title(), "Menu");
  // list.html and the two report.html starts.
  ASSERT_EQ(started.size(), 3u);
  EXPECT_EQ(started[1], viewer + server.Url("/report.html"));
  EXPECT_TRUE(host.FollowLink(fileUrl, "_blank"));  // refused, as in its own window
  EXPECT_EQ(started.size(), 3u);

  // A page cannot flood the desktop: four a moment, then one more once time has passed.
  AdvanceVirtualClock(kViewerStartPeriodMs);
  started.clear();
  // Ten tries within one period; only kMaxViewerStarts of them start.
  for (int i = 0; i < 10; ++i) host.FollowLink("report.html", "_blank");
  EXPECT_EQ(started.size(), kMaxViewerStarts);
  // After a further period, one more start is allowed.
  AdvanceVirtualClock(kViewerStartPeriodMs);
  host.FollowLink("report.html", "_blank");
  EXPECT_EQ(started.size(), kMaxViewerStarts + 1);
  // _self stays in this window, so no viewer is started.
  EXPECT_TRUE(host.FollowLink("list.html", "_self"));
  EXPECT_EQ(started.size(), kMaxViewerStarts + 1);
}

TEST_F(NavigationTest, AFormSentByGetGoesWhereItsTargetSays)
{
  const std::string viewer = "C:\\Vetra\\Fenmark\\Viewer.exe ";
  PageHost host(callbacks);
  // Only form f is submitted. Its field is added as the query, and its _blank target sends the
  // result to a new viewer; form g is never sent.
  ASSERT_TRUE(host.Navigate(WritePage("form.html", "<title>Form</title>"
                                                   "<form name=f action='answer.html' target='_blank'><input name=q value=a></form>"
                                                   "<form name=g action='same.html'><input name=q value=b></form>"
                                                   "<script>document.f.submit();</script>")));
  EXPECT_EQ(started, std::vector<std::string>{viewer + "c:\\Vetra\\TempE\\answer.html?q=a"});
  // Sending to another window leaves this page where it was.
  EXPECT_EQ(host.Title(), "Form");
}

TEST_F(NavigationTest, WindowCloseAsksTheWindowOnceTheScriptHasEnded)
{
  int closes = 0;
  // Records the order of the close call relative to the page's alerts.
  callbacks.closeWindow = [&] {
    ++closes;
    alerts.push_back("close");
  };
  PageHost host(callbacks);
  // window.close only asks; the script goes on and alerts 'after' while Navigate is still running.
  ASSERT_TRUE(host.Navigate(WritePage("close.html", "<script>window.close(); alert('after');</script>")));
  EXPECT_EQ(closes, 0);
  // The window is asked on the next pump, after the script has ended.
  host.Pump();
  EXPECT_EQ(alerts, (std::vector<std::string>{"after", "close"}));
}

TEST_F(NavigationTest, ALinkToAPartOfThePageStaysOnThePage)
{
  const std::string page = WritePage("long.html", "<title>Long</title><script>alert('ran');</script>"
                                                  "<a href=\"#end\">end</a><a name=\"end\"></a>");
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(page));
  // A fragment of the page already shown changes only the address.
  ASSERT_TRUE(host.FollowLink("#end"));
  EXPECT_EQ(host.Address(), page + "#end");
  // The page is not read again, so its script does not run a second time.
  EXPECT_EQ(alerts.size(), 1u);  // not read again
  EXPECT_EQ(host.HistoryLength(), 2u);
  // Back goes to the address without the fragment, and forward returns to #end.
  ASSERT_TRUE(host.GoBack());
  ASSERT_TRUE(host.GoForward());  // the page's file, read again
  EXPECT_EQ(host.Title(), "Long");
  EXPECT_EQ(host.Address(), page + "#end");
  // Neither move is reported as a failed load, even with the fragment on the file's address.
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vetra::web
