// A page's script ends at its time limit whatever it spends the time in: its own instructions,
// the engine's built-in functions over large inputs, or both in turn.

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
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
#include "platform/web/tests/page_host_fixture.h"

namespace vetra::web {
namespace {

class ScriptWatchdogTest : public testing::PageHostFixture {
protected:
  ScriptWatchdogTest()
  {
    callbacks.alert = [this](const std::string& text) { alerts.push_back(text); };
  }

  std::vector<std::string> alerts;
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
      // Bounded already by the checks at calls and at memory: texts built over lengths without
      // elements, and the engine's conversions over long texts.
      {"join of a long empty array", "var e = []; e.length = 4294967295; e.join();"},
      {"JSON of a long empty array", "var e = []; e.length = 4294967295; JSON.stringify(e);"},
      {"JSON of a long text for ever", "var j = JSON.stringify('x'.repeat(1 << 20)); for (;;) JSON.parse(j);"},
      {"numbers as binary texts for ever", "for (;;) (1e21).toString(2) + (123.456).toFixed(20);"},
      {"a long text encoded for ever", "var s = '\\uac00'.repeat(1 << 20); for (;;) encodeURIComponent(s);"},
      // The array built-ins read a typed array's elements without taking memory: one call over
      // 32 million of them runs for seconds.
      {"indexOf through a typed array", "Array.prototype.indexOf.call(new Uint8Array(1 << 25), 1);"},
      {"reverse of a typed array", "Array.prototype.reverse.call(new Uint8Array(1 << 25));"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    traces.clear();
    alerts.clear();
    PageHost host(callbacks);
    host.SetScriptTimeLimit(std::chrono::milliseconds(200));
    ASSERT_TRUE(host.Navigate(WritePage("runaway.html", "<html><body><script>" + c.script +
                                                            "</script><script>alert('after');</script></body></html>")));
    EXPECT_EQ(alerts, std::vector<std::string>{"after"}) << traces;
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

// The processor time this process has used, all its threads together: the work done, however
// busy the machine is with other work.
std::chrono::nanoseconds ProcessorTime()
{
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

// A built-in still at work once the script must end is refused memory, and fails at once: the
// engine does not first collect its whole heap ten times over, which for a heap of millions of
// names took seconds past the limit. The page's work is measured, not its time, which a busy
// machine stretches: the script works at most for its limit, the rest of the page far less.
TEST_F(ScriptWatchdogTest, ABuiltInRefusedMemoryAtTheLimitFailsAtOnce)
{
  const char* const scripts[] = {
      "Object.keys(new Uint8Array(1 << 24));",
      "var o = new Uint8Array(1 << 22); for (var k in o) {}",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    traces.clear();
    alerts.clear();
    PageHost host(callbacks);
    host.SetScriptTimeLimit(std::chrono::milliseconds(200));
    const auto start = ProcessorTime();
    ASSERT_TRUE(host.Navigate(WritePage("names.html", std::string("<html><body><script>") + script +
                                                          "</script><script>alert('after');</script></body></html>")));
    // A quarter of a second of work here; the ten collections took well over a second.
    EXPECT_LT(ProcessorTime() - start, std::chrono::seconds(1));
    EXPECT_EQ(alerts, std::vector<std::string>{"after"});
    EXPECT_NE(traces.find("Script error (script 1): RangeError: execution timeout"), std::string::npos) << traces;
  }
}

// The searches, the sort and the array built-ins that now report their work give what they gave: positions given as
// numbers beyond either end, empty patterns, Korean text and characters beyond 16 bits (as two
// code units each), and texts long enough that the searches ask the page host on the way.
TEST_F(ScriptWatchdogTest, TheTextSearchesAndTheSortGiveTheirResultsAsBefore)
{
  const struct Case {
    const char* expression;
    const char* expected;  // as JSON
  } cases[] = {
      {"'abcabc'.indexOf('c')", "2"},
      {"'abcabc'.indexOf('c', 3)", "5"},
      {"'abcabc'.indexOf('c', -5)", "2"},
      {"'abcabc'.indexOf('c', 99)", "-1"},
      {"'abcabc'.indexOf('bca', 1.7)", "1"},
      {"['abc'.indexOf(''), 'abc'.indexOf('', 99), 'abc'.indexOf('', -1), ''.indexOf('')]", "[0,3,0,0]"},
      {"['abcabc'.lastIndexOf('c'), 'abcabc'.lastIndexOf('c', 4), 'abcabc'.lastIndexOf('c', -3)]", "[5,2,-1]"},
      {"['abcabc'.lastIndexOf('a', -3), 'abcabc'.lastIndexOf('c', NaN), 'abc'.lastIndexOf(''), 'abc'.lastIndexOf('', 1)]", "[0,5,3,1]"},
      {"String.prototype.indexOf.call(12341234, 41)", "3"},
      {"String.prototype.lastIndexOf.call(true, 'u')", "2"},
      {"'\\uac00\\ub098\\ub2e4\\uac00\\ub098\\ub2e4'.indexOf('\\ub098\\ub2e4')", "1"},
      {"'\\uac00\\ub098\\ub2e4\\uac00\\ub098\\ub2e4'.lastIndexOf('\\ub098\\ub2e4')", "4"},
      {"'\\uac00\\ub098\\ub2e4\\uac00\\ub098\\ub2e4'.indexOf('\\ub2e4', 3)", "5"},
      {"'\\uac00\\ub098\\ub2e4\\uac00\\ub098\\ub2e4'.lastIndexOf('\\uac00', 2)", "0"},
      {"['\\uac00\\ub098\\ub2e4'.includes('\\ub2e4\\uac00'), '\\uac00\\ub098\\ub2e4\\uac00'.includes('\\ub2e4\\uac00'), '\\uac00\\ub098'.includes('\\uac00', 1)]", "[false,true,false]"},
      {"['abc'.includes(''), 'abc'.includes('d'), 'abc'.includes('c', 2), 'abc'.includes('c', 3)]", "[true,false,true,false]"},
      {"'\\ud83d\\ude00\\uac00\\ud83d\\ude00'.indexOf('\\uac00')", "2"},
      {"'\\ud83d\\ude00\\uac00\\ud83d\\ude00'.lastIndexOf('\\ud83d\\ude00')", "3"},
      {"'x\\ud83d\\ude00'.indexOf('\\ude00')", "2"},
      {"['\\uac00\\ub098\\ub2e4'.startsWith('\\ub098', 1), '\\uac00\\ub098\\ub2e4'.endsWith('\\ub098', 2), 'abc'.endsWith('a', -1), 'abc'.startsWith('', 99)]",
       "[true,true,false,true]"},
      {"'a,b,,c'.split(',')", R"(["a","b","","c"])"},
      {"'\\uac00\\ub098\\uac00\\ub098'.split('\\ub098').length", "3"},
      {"'\\uac00\\ub098\\uac00\\ub098'.split('\\ub098')[1] === '\\uac00'", "true"},
      {"['abc'.split(''), 'abc'.split('', 2), 'a,b,c'.split(',', 2), ''.split(','), 'abc'.split('abcd')]",
       R"([["a","b","c"],["a","b"],["a","b"],[""],["abc"]])"},
      {"'\\ud83d\\ude00x\\ud83d\\ude00'.split('x')[1].length", "2"},
      {"'\\uac00\\ub098\\ub2e4\\ub098'.replace('\\ub098', 'X') === '\\uac00X\\ub2e4\\ub098'", "true"},
      {"['abc'.replace('', '-'), 'abc'.replace('d', '-'), 'abcb'.replace('b', '[$&$`$\\']')]", R"(["-abc","abc","a[bacb]cb"])"},
      {"'abc'.replace('b', function (m, i, s) { return m + i + s; })", R"("ab1abcc")"},
      {"'ab'.repeat(100000).indexOf('abb')", "-1"},
      {"('ab'.repeat(50000) + '\\uac00').indexOf('b\\uac00')", "99999"},
      {"('a'.repeat(70000) + 'b').lastIndexOf('a'.repeat(1000) + 'b')", "69000"},
      {"('\\uac00'.repeat(70000) + 'b').indexOf('\\uac00'.repeat(1000) + 'b')", "69000"},
      {"'ab'.repeat(100000).split('ba').length", "100000"},
      {"('a'.repeat(70000) + 'b').includes('a'.repeat(70000) + 'b')", "true"},
      {"('a'.repeat(70000) + 'b').replace('a'.repeat(1000) + 'b', 'c').length", "69001"},
      {"['\\ub2e4', '\\uac00', 'b', '\\ub098', 'a'].sort()", R"(["a","b","\uac00","\ub098","\ub2e4"])"},
      {"['b' + 'a'.repeat(100000), 'a'.repeat(100000) + 'b', 'a'.repeat(100000)].sort().map(function (x) { return x.charAt(x.length - 1) + x.length; })",
       R"(["a100000","b100001","a100001"])"},
      {"[10, 9, 1, undefined, 100].sort()", "[1,10,100,9,null]"},
      {"[[1, 2, 3, 2].indexOf(2), [1, 2, 3, 2].lastIndexOf(2, -2), [1, 2].indexOf(2, -1), Array.prototype.indexOf.call(new Uint8Array([5, 6, 7]), 7)]",
       "[1,1,1,2]"},
      {"[Array.prototype.lastIndexOf.call(new Uint8Array(100000), 0), [1, , 3].reverse(), [1, 2, 3].splice(1, 1)]", "[99999,[3,null,1],[2]]"},
  };
  std::string script = "function same(i, got, expected) { got = JSON.stringify(got); if (got !== JSON.stringify(expected)) alert(i + ': ' + got); }\n";
  for (std::size_t i = 0; i < std::size(cases); ++i)
    script += "same(" + std::to_string(i) + ", " + cases[i].expression + ", " + cases[i].expected + ");\n";
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(WritePage("searches.html", "<html><body><script>" + script + "alert('done');</script></body></html>")));
  EXPECT_EQ(alerts, std::vector<std::string>{"done"});
  EXPECT_EQ(traces, "");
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
