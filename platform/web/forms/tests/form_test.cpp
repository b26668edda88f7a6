// The page's forms without a window: what a form sends (GET and POST, in the page's charset), what
// its handlers and its action decide, and its fields as the page's script reads and changes them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/web/forms/form_fields.h"
#include "platform/web/page_host.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/tests/page_host_fixture.h"

namespace vetra::web {
namespace {

// A form of every kind of field, filled in by its script as a user would.
constexpr const char* kFormPage = R"PAGE(<html><head><title>Form</title></head><body>
<form id=f name=f action="answer?old=1#top" method=%METHOD%>
<input name=user value="x"><input type=password name=pw value="secret">
<input type=checkbox name=keep checked><input type=checkbox name=off value=no>
<input type=radio name=kind value=a checked><input type=radio name=kind value=b>
<input type=hidden name=h value="a b&c=d">
<select name=one><option>first<option value=2 selected>second</select>
<select name=many multiple><option selected>m1<option>m2<option selected>m3</select>
<textarea name=memo>line1
line2</textarea>
<input name=gone value=x disabled><input value=nameless>
<input type=submit name=send id=send value=Send><input type=submit name=other value=Other>
<input type=image name=map id=map src=map.gif>
</form>
<script>document.f.user.value = '홍길동'; document.f.kind[1].checked = true;</script>
</body></html>)PAGE";

// Each test builds its own PageHost on the fixture's callbacks. This fixture adds alert capture
// and a virtual clock for the test's life.
class FormTest : public testing::PageHostFixture {
protected:
  FormTest()
  {
    UseVirtualClock(true);
    // Alerts arrive as system text and are kept as UTF-8, so the expected strings below can be
    // written in UTF-8.
    callbacks.alert = [this](const std::string& text) { alerts.push_back(Utf8(text)); };
  }
  ~FormTest() override { UseVirtualClock(false); }

  // The tests write their pages in UTF-8; the pages go to the host in code page 949.
  std::string WritePage(const std::string& name, const std::string& utf8)
  {
    return PageHostFixture::WritePage(name, Cp949(utf8));
  }
  static void Settle(PageHost& host)
  {
    // Pumps while the host is loading or has work due. The 5000-turn cap stops a page that keeps
    // scheduling work from hanging the test.
    for (int turn = 0; turn < 5000 && (host.Loading() || host.NextDueMs() <= MonotonicMs()); ++turn) host.Pump();
  }
  static std::string Body(const std::string& request)
  {
    // The body is whatever follows the first blank line. A request with no header end gives an
    // empty string.
    const auto end = request.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : request.substr(end + 4);
  }
  static std::string RequestLine(const std::string& request) { return request.substr(0, request.find("\r\n")); }
  // Runs the script as a javascript: address, the way an action or link would. It returns the
  // alerts raised during that run joined by '|', so alert('a'); alert('b') gives "a|b", and no
  // alert gives "".
  std::string Run(PageHost& host, const std::string& script)
  {
    alerts.clear();
    host.RunScriptAddress("javascript:" + Cp949(script));
    std::string joined;
    for (const std::string& alert : alerts) joined += (joined.empty() ? "" : "|") + alert;
    return joined;
  }

  std::vector<std::string> alerts;
};

std::string WithMethod(std::string page, const std::string& method)
{
  // The page must hold the %METHOD% placeholder. Its 8 characters are replaced by the first
  // occurrence's method.
  page.replace(page.find("%METHOD%"), 8, method);
  return page;
}

// Each case submits the same filled-in page. The expected pairs show the rules. The script's value
// and radio choice win over the markup. The unchecked box, the disabled and unnamed fields, and
// the other submit button send nothing. The textarea's break goes as %0D%0A, and "a b&c=d" escapes
// to a+b%26c%3Dd.
TEST_F(FormTest, AFormSendsItsSuccessfulFieldsInThePagesCharsetByGetAndPost)
{
  // Korean text in code page 949 for a page that declares nothing, UTF-8 for a UTF-8 page; a
  // character code page 949 lacks goes as a reference.
  const std::string cp949Fields =
      "user=%C8%AB%B1%E6%B5%BF&pw=secret&keep=on&kind=b&h=a+b%26c%3Dd&one=2&many=m1&many=m3&memo=line1%0D%0Aline2"
      "&send=Send";
  // Covers lowercase GET, uppercase POST (method is matched without case), a UTF-8 page, and the
  // image button as sender.
  struct Case {
    const char* method;
    const char* contentType;
    const char* submitter;
    std::string expected;
  } cases[] = {
      {"get", "text/html", "send", cp949Fields},
      {"POST", "text/html", "send", cp949Fields},
      {"post", "text/html; charset=utf-8", "send",
       "user=%ED%99%8D%EA%B8%B8%EB%8F%99&pw=secret&keep=on&kind=b&h=a+b%26c%3Dd&one=2&many=m1&many=m3"
       "&memo=line1%0D%0Aline2&send=Send"},
      {"get", "text/html", "map",
       "user=%C8%AB%B1%E6%B5%BF&pw=secret&keep=on&kind=b&h=a+b%26c%3Dd&one=2&many=m1&many=m3&memo=line1%0D%0Aline2"
       "&map.x=7&map.y=9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.contentType + " " + c.submitter);
    testing::LoopbackServer server;
    // A UTF-8 page is served as written, and any other page is served converted to code page 949.
    // This is why the expected bytes for user differ between the two.
    const bool utf8 = std::string(c.contentType).find("utf-8") != std::string::npos;
    const std::string page = WithMethod(kFormPage, c.method);
    server.Serve("/form.html", {200, c.contentType, utf8 ? page : Cp949(page)});
    server.Serve("/answer", {200, "text/html", "<title>Answer</title>"});
    PageHost host(callbacks);
    ASSERT_TRUE(host.Navigate(server.Url("/form.html")));
    Settle(host);
    ASSERT_EQ(host.Title(), "Form") << traces;
    Node& submitter = Element(host, c.submitter);
    // The ClickPoint only matters for the image case. There map.x=7&map.y=9 comes last, because
    // the image button is the form's last field, and the send pair is absent.
    EXPECT_TRUE(host.SubmitForm(Element(host, "f"), &submitter, ClickPoint{7, 9}));
    Settle(host);
    EXPECT_EQ(host.Title(), "Answer") << traces;
    const std::string request = server.LastRequest("/answer");
    if (std::string(c.method) == "get") {
      EXPECT_EQ(RequestLine(request), "GET /answer?" + c.expected + " HTTP/1.1");
      EXPECT_EQ(Body(request), "");
    } else {
      // POST keeps the action's query old=1 in its address and carries the pairs in the body. GET
      // drops both old=1 and #top.
      EXPECT_EQ(RequestLine(request), "POST /answer?old=1 HTTP/1.1");
      EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
      EXPECT_EQ(Body(request), c.expected);
    }
  }
}

TEST_F(FormTest, EncodingKeepsWhatThePageCannotHoldAsReferences)
{
  // An empty charset takes the code page 949 path. The emoji has no code there and goes as an
  // escaped &#128512;, '~' is escaped while *-._ are not, and a lone LF becomes %0D%0A.
  EXPECT_EQ(EncodeFormPairs({{"a", "가 나😀"}, {"b*-._~", "\n"}}, ""), "a=%B0%A1+%B3%AA%26%23128512%3B&b*-._%7E=%0D%0A");
  EXPECT_EQ(EncodeFormPairs({{"a", "가"}}, "UTF-8"), "a=%EA%B0%80");
}

// Each form tries a different route: a handler that refuses, a local file from a server page, a
// javascript: action, and a script's submit().
TEST_F(FormTest, HandlersAndActionsDecideWhereTheFormGoes)
{
  testing::LoopbackServer server;
  server.Serve("/answer", {200, "text/html", "<title>Answer</title>"});
  server.Serve("/page.html", {200, "text/html", R"PAGE(<html><head><title>Page</title></head><body>
<form id=cancel action=answer onsubmit="alert('asked'); return false"><input name=a value=1></form>
<form id=local action="file:///etc/hostname"><input name=a value=1></form>
<form id=script action="javascript:alert('ran ' + document.forms[2].elements[0].value)"><input name=b value=2></form>
<form id=bySubmit action=answer onsubmit="alert('not asked')"><input name=c value=3></form>
</body></html>)PAGE"});
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(server.Url("/page.html")));
  Settle(host);
  // onsubmit returning false stops the send, and SubmitForm reports false after the handler's one
  // alert.
  EXPECT_FALSE(host.SubmitForm(Element(host, "cancel")));
  EXPECT_EQ(alerts, std::vector<std::string>{"asked"});
  EXPECT_FALSE(host.SubmitForm(Element(host, "local")));
  EXPECT_NE(traces.find("came from a server and may not open the local file"), std::string::npos);
  alerts.clear();
  // The javascript: action runs in the page. document.forms[2].elements[0] is the script form's
  // own field b, so it reads "ran 2", and no page is loaded, so the title stays Page.
  EXPECT_TRUE(host.SubmitForm(Element(host, "script")));
  EXPECT_EQ(alerts, std::vector<std::string>{"ran 2"});
  Settle(host);
  EXPECT_EQ(host.Title(), "Page");
  // The script's submit() sends the form without asking its handler.
  EXPECT_EQ(Run(host, "document.forms.bySubmit.submit()"), "");
  Settle(host);
  EXPECT_EQ(host.Title(), "Answer") << traces;
  EXPECT_EQ(RequestLine(server.LastRequest("/answer")), "GET /answer?c=3 HTTP/1.1");
}

TEST_F(FormTest, AFormStoppedBeforeItWentSendsNothingLater)
{
  testing::LoopbackServer server;
  server.Serve("/answer", {200, "text/html", "<title>Answer</title>"});
  server.Serve("/page.html", {200, "text/html", R"PAGE(<html><head><title>Page</title></head><body>
<form action=answer method=post><input name=a value=1></form></body></html>)PAGE"});
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(server.Url("/page.html")));
  Settle(host);
  // submit() is called, and then Stop comes before any pump lets the request leave.
  Run(host, "document.forms[0].submit()");
  host.Stop();  // Esc before the script's turn was over
  Settle(host);
  EXPECT_EQ(host.Title(), "Page");
  EXPECT_EQ(server.Requests("/answer"), 0u);
  // A later visit to the same address is the user's own GET, not the stopped form's POST.
  ASSERT_TRUE(host.Navigate(server.Url("/answer")));
  Settle(host);
  EXPECT_EQ(RequestLine(server.LastRequest("/answer")), "GET /answer HTTP/1.1");
  EXPECT_EQ(Body(server.LastRequest("/answer")), "");
}

// A form read and changed step by step through its script. Every step sees what the earlier ones
// left, so the order of the steps matters.
TEST_F(FormTest, TheFieldsAsThePagesScriptReadsAndChangesThem)
{
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(WritePage("fields.html", R"PAGE(<html><body>
<form name=login id=login onreset="return window.allowReset">
<input name=user id=user value="기본"><input type=checkbox name=keep id=keep>
<input type=radio name=kind value=a checked><input type=radio name=kind value=b>
<select name=car id=car><option value=k>K5<option value=s selected>Sonata</select>
<select name=many multiple size=3><option>m1<option>m2</select>
<textarea name=memo>memo text</textarea>
<button name=go>Go</button><input type=image name=map>
<input name=off disabled readonly>
<input type=button id=fromHandler onclick="memo.value = user.value + ' ' + kind.length + ' ' + action.length">
</form></body></html>)PAGE")));
  struct Step {
    const char* script;
    const char* alerts;
  } steps[] = {
      {"alert(login.user.value + ' ' + document.login.user.defaultValue + ' ' + login.elements.length)", "기본 기본 10"},
      {"var u = document.getElementById('user'); u.value = '새 값'; alert(u.value + '|' + u.defaultValue + '|' + u.getAttribute('value'))",
       "새 값|기본|기본"},
      {"alert(login.elements[1].type + ' ' + login.elements['keep'].checked + ' ' + login.keep.defaultChecked)", "checkbox false false"},
      {"login.kind[1].checked = true; alert(login.kind.length + ' ' + login.kind[0].checked + ' ' + login.kind[1].checked)", "2 false true"},
      {"var c = login.car; alert(c.type + ' ' + c.selectedIndex + ' ' + c.value + ' ' + c.options.length + ' ' + c.options[0].text)",
       "select-one 1 s 2 K5"},
      {"var c = login.car; c.selectedIndex = 0; alert(c.value + ' ' + c.options[0].selected + ' ' + c.options[1].selected)", "k true false"},
      {"var c = login.car; c.options.length = 0; c.options[c.options.length] = new Option('A', 'a');"
       "c.add(new Option('B', 'b', false, true)); c.options.add(new Option('Z', 'z'), 0);"
       "alert(c.options.length + ' ' + c.options[0].text + c.options[1].value + c.options[2].index + ' ' + c.value)",
       "3 Za2 b"},
      {"var c = login.car; c.remove(0); c.options[0] = null; alert(c.length + ' ' + c.options[0].text)", "1 B"},
      {"alert(login.many.type + ' ' + login.many.selectedIndex + ' ' + login.many.value + '|')", "select-multiple -1 |"},
      {"alert(login.memo.type + ' ' + login.memo.value + ' ' + login.go.type + ' ' + login.off.disabled + ' ' + login.off.readOnly + ' ' + login.user.disabled)",
       "textarea memo text submit true true false"},
      {"login.off.disabled = false; alert(login.off.disabled + ' ' + (login.user.form === login) + ' ' + document.body.form)", "false true null"},
      {"window.allowReset = false; login.reset(); alert(login.user.value)", "새 값"},
      {"window.allowReset = true; login.reset(); alert(login.user.value + ' ' + login.kind[0].checked + ' ' + login.car.value)", "기본 true b"},
  };
  for (const Step& step : steps) EXPECT_EQ(Run(host, step.script), step.alerts) << step.script << "\n" << traces;
  // A field's handler sees the other fields of its form by name, and the form's own properties.
  EXPECT_TRUE(host.FireEvent(const_cast<Node&>(*host.Page().FindById("fromHandler")), DomEvent{"click"}));
  // The handler resolved user, kind and action through its form. The value 0 is the length of the
  // form's missing action.
  EXPECT_EQ(Run(host, "alert(login.memo.value)"), "기본 2 0");
}

}  // namespace
}  // namespace vetra::web
