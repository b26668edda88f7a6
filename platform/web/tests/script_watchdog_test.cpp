// A page's script ends at its time limit whatever it spends the time in: its own instructions,
// the engine's built-in functions over large inputs, or both in turn.

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/end_request.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/web/page_host.h"

namespace vetra::web {
namespace {

class ScriptWatchdogTest : public ::testing::Test {
protected:
  ScriptWatchdogTest()
  {
    m_previousSink = SetTraceSink([this](std::string_view text) { traces += Utf8(text); });
    callbacks.alert = [this](const std::string& text) { alerts.push_back(text); };
  }
  ~ScriptWatchdogTest() override { SetTraceSink(std::move(m_previousSink)); }

  std::string WritePage(const std::string& name, const std::string& bytes)
  {
    drive.WriteFile("Vetra/TempE/" + name, bytes);
    return "c:\\Vetra\\TempE\\" + name;
  }

  vetra::testing::TempDrive drive;
  PageHostCallbacks callbacks;
  std::vector<std::string> alerts;
  std::string traces;

private:
  TraceSink m_previousSink;
};

const std::string kLongSearch = "var t = 'a'.repeat(1 << 21), p = 'a'.repeat(1 << 20) + 'b';";

// Each runs far past the limit (most for hours) unless it is stopped inside the built-in it calls.
TEST_F(ScriptWatchdogTest, TheTimeLimitHoldsInsideTheEnginesBuiltInFunctions)
{
  // Arrays made by built-ins, so that making them takes little of the script's time.
  const std::string numbers = "var a = new Array(20001).join('0,').split(',').map(Math.random);";
  const struct Case {
    const char* name;
    std::string script;
  } cases[] = {
      {"join for ever", numbers + "for (;;) a.join();"},
      {"join for ever, its errors caught", numbers + "for (;;) { try { a.join(); } catch (e) {} }"},
      {"indexOf for ever", "var t = new Array(100001).join('0,').split(','); for (;;) t.indexOf('x');"},
      {"one sort of numbers as texts", numbers + "a.sort();"},
      {"indexOf over a length without elements", "Array.prototype.indexOf.call({length: 2147483647}, 1);"},
      {"forEach over an empty long array",
       "var e = []; e.length = 4294967295; for (;;) { try { e.forEach(function () {}); } catch (x) {} }"},
      {"a regular expression that backtracks",
       "for (;;) { try { /^(a+)+b$/.test('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'); } catch (x) {} }"},
      {"replace over a long text", "var s = 'ab'.repeat(1 << 20); for (;;) s.replace(/a/g, 'c');"},
      // A 2 MB text and a 1 MB pattern that differs from it only in its last character: the
      // search compares the pattern in full at every position, a minute and more for each call.
      {"indexOf of a long pattern", kLongSearch + "t.indexOf(p);"},
      {"lastIndexOf of a long pattern", kLongSearch + "t.lastIndexOf(p);"},
      {"includes of a long pattern", kLongSearch + "t.includes(p);"},
      {"split by a long pattern", kLongSearch + "t.split(p);"},
      {"replace of a long pattern", kLongSearch + "t.replace(p, 'x');"},
      {"a long search, its error caught", kLongSearch + "for (;;) { try { t.indexOf(p); } catch (e) {} }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    traces.clear();
    alerts.clear();
    PageHost host(callbacks);
    host.SetScriptTimeLimit(std::chrono::milliseconds(200));
    ASSERT_TRUE(host.Navigate(WritePage("runaway.html", "<html><body><script>" + c.script +
                                                            "</script><script>alert('after');</script></body></html>")));
    EXPECT_EQ(alerts, std::vector<std::string>{"after"});
    EXPECT_NE(traces.find("Script error (script 1): RangeError: execution timeout"), std::string::npos) << traces;
  }
}

// One sort of many copies of one long text compares the text in full at each comparison, a minute
// and more. Making the copies takes longer than the other cases' texts: the limit is longer.
TEST_F(ScriptWatchdogTest, TheTimeLimitHoldsInASortOfLongTexts)
{
  PageHost host(callbacks);
  host.SetScriptTimeLimit(std::chrono::seconds(1));
  ASSERT_TRUE(host.Navigate(WritePage("sort.html", "<html><body><script>"
                                                   "var a = ['a'.repeat(1 << 21)]; for (var i = 0; i < 17; i++) a = a.concat(a);"
                                                   "a.sort();</script><script>alert('after');</script></body></html>")));
  EXPECT_EQ(alerts, std::vector<std::string>{"after"});
  EXPECT_NE(traces.find("Script error (script 1): RangeError: execution timeout"), std::string::npos) << traces;
}

// Scripts that would run until their hour is up: one in its own instructions, one in built-ins
// that take memory, one in a text search that takes none. What they work on is made before the
// user or the program asks them to end.
const struct Endless {
  const char* name;
  std::string made;
  std::string endless;
} kEndless[] = {
    {"instructions", "", "for (;;) {}"},
    {"joins", "var a = new Array(20001).join('0,').split(',').map(Math.random);", "for (;;) { try { a.join(); } catch (e) {} }"},
    {"a search", kLongSearch, "t.indexOf(p);"},
};

TEST_F(ScriptWatchdogTest, AnEndRequestEndsTheRunningScriptAndTheScriptsStillToCome)
{
  CatchEndRequests();
  // As a desktop session ending would, while the script runs: the signal comes once the script
  // is well at work, whatever it works in.
  std::thread ending;
  callbacks.alert = [&](const std::string& text) {
    alerts.push_back(text);
    if (text == "end") ending = std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ::raise(SIGTERM);
    });
  };
  for (const Endless& endless : kEndless) {
    SCOPED_TRACE(endless.name);
    traces.clear();
    alerts.clear();
    PageHost host(callbacks);
    host.SetScriptTimeLimit(std::chrono::hours(1));
    ASSERT_TRUE(host.Navigate(WritePage("endless.html", "<html><body onload=\"alert('loaded')\"><script>" + endless.made + "alert('end'); " +
                                                            endless.endless + "</script><script>alert('after');</script></body></html>")));
    ending.join();
    EXPECT_EQ(alerts, std::vector<std::string>{"end"});
    EXPECT_NE(traces.find("Script error (script 1): stopped, the program is ending"), std::string::npos) << traces;
    EXPECT_NE(traces.find("Script error (script 2): stopped, the program is ending"), std::string::npos) << traces;
    ClearEndRequestForTests();
  }
}

TEST_F(ScriptWatchdogTest, EscEndsTheRunningScriptAndItsTurnAndThePageStays)
{
  bool escPending = false;
  callbacks.userAskedToStop = [&] { return escPending; };
  callbacks.alert = [&](const std::string& text) {
    alerts.push_back(text);
    escPending = text == "esc";
  };
  for (const Endless& endless : kEndless) {
    SCOPED_TRACE(endless.name);
    traces.clear();
    alerts.clear();
    PageHost host(callbacks);
    host.SetScriptTimeLimit(std::chrono::hours(1));
    ASSERT_TRUE(host.Navigate(WritePage("endless.html", std::string("<html><head><title>Stays</title></head><body>"
                                                                     "<script>setTimeout(\"alert('later')\", 1);</script>"
                                                                     "<script>") +
                                                            endless.made + "alert('esc'); " +
                                                            endless.endless + "</script><script>alert('after');</script></body></html>")));
    EXPECT_EQ(alerts, std::vector<std::string>{"esc"});
    EXPECT_NE(traces.find("Script error (script 2): stopped by the user (Esc)"), std::string::npos) << traces;
    EXPECT_NE(traces.find("Script error (script 3): stopped by the user (Esc)"), std::string::npos) << traces;

    // The page stays, and its timers run in the turns that follow.
    escPending = false;
    EXPECT_EQ(host.Title(), "Stays");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    host.Pump();
    EXPECT_EQ(alerts, (std::vector<std::string>{"esc", "later"}));
  }
}

TEST_F(ScriptWatchdogTest, ThePagesWatchdogThreadEndsWithItsPage)
{
  auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator{});
  };
  const auto before = threads();
  {
    PageHost host(callbacks);
    ASSERT_TRUE(host.Navigate(WritePage("one.html", "<script>alert('one');</script>")));
    ASSERT_TRUE(host.Navigate(WritePage("two.html", "<script>alert('two');</script>")));
    EXPECT_EQ(threads(), before + 1);  // the shown page's
  }
  EXPECT_EQ(threads(), before);
  EXPECT_EQ(alerts, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
}  // namespace vetra::web
