// A report server's forms as a user keys and clicks them: the page hears the keys of its fields
// (and may refuse them or give the keys on), MAXLENGTH counts characters, Enter and Space press a
// focused button, a dropped list's choice sticks, and a multiple list chooses as that browser's
// did. Driven through the window's messages; what the server receives is checked.

#include <gtest/gtest.h>

#include <string>

#include "platform/base/clock.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "platform/web/forms/form_fields.h"
#include "platform/web/html_view.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/view/tests/form_view_fixture.h"

namespace {

using win::CRect;

class FieldKeysViewTest : public vetra::web::testing::FormViewFixture {
protected:
  FieldKeysViewTest() : FormViewFixture(CRect(0, 0, 640, 480)) {}
  void SetUp() override
  {
    FormViewFixture::SetUp();
    server.Serve("/sent", {200, "text/html", "<title>Sent</title>"});
  }

  void Open(const std::string& page)
  {
    drive.WriteFile("page.html", vetra::Cp949(page));
    view.Navigate2((drive / "page.html").string());
    vetra::ui::Pump();
  }
  std::string Value(const char* id) { return vetra::web::Value(Field(id)); }
  bool HasKeys(const char* id) { return win::GetFocus() == Control(id).m_hWnd; }
  // What the page's script holds in `expression`, read through the title.
  std::string Script(const std::string& expression)
  {
    view.PageHost()->RunScriptAddress("javascript:document.title = " + expression);
    return view.PageHost()->Title();
  }
  // Presses keys one by one ("0", "shift+a", "tab"...).
  void Keys(std::initializer_list<const char*> chords)
  {
    for (const char* chord : chords) vetra::ui::PressKeys(chord);
  }
  std::string Sent()
  {
    Settle();
    const std::string request = server.LastRequest("/sent");
    const auto end = request.find("\r\n\r\n");
    if (request.rfind("GET ", 0) == 0) return request.substr(4, request.find(" HTTP") - 4);
    return end == std::string::npos ? std::string() : request.substr(end + 4);
  }
  std::string Form(const std::string& attributes = "method=post")
  {
    return "<form name=f action=\"" + server.Url("/sent") + "\" " + attributes + ">";
  }

  vetra::web::testing::LoopbackServer server;
};

TEST_F(FieldKeysViewTest, APhoneNumberFormTakesDigitsOnlyAndGivesTheKeysOnAsEachPartFills)
{
  Open(R"PAGE(<html><head><title>Phone</title><script>
var seen = [];
function digitsOnly() { var k = window.event.keyCode; if (k < 48 || k > 57) event.returnValue = false; }
function next(field, size, to) { if (field.value.length == size) document.getElementById(to).focus(); }
</script></head>
<body onkeydown="seen.push('down ' + event.srcElement.id + ' ' + event.keyCode + ' ' + event.shiftKey)">)PAGE" +
       Form() + R"PAGE(
<table border=0 cellpadding=0 cellspacing=0><tr><td onkeyup="seen.push('up ' + event.srcElement.id + ' ' + event.keyCode)">
<input name=p1 id=p1 size=3 maxlength=3 onkeypress="digitsOnly()" onkeyup="next(this, 3, 'p2')">&nbsp;-&nbsp;
<input name=p2 id=p2 size=4 maxlength=4 onkeypress="return event.keyCode >= 48 && event.keyCode <= 57"
 onkeyup="event.cancelBubble = true; next(this, 4, 'p3')">&nbsp;-&nbsp;
<input name=p3 id=p3 size=4 maxlength=4 onkeypress="digitsOnly()">
</td></tr></table>
<input name=name id=name size=8 maxlength=4 onkeydown="if (event.keyCode == 13 && this.value == '') return false">
<input type=submit name=go id=go value="확인">
</form></body></html>)PAGE");
  vetra::ui::Click(Control("p1"), {5, 5});
  ASSERT_TRUE(HasKeys("p1"));
  Keys({"0", "1", "a", "shift+b", "space"});
  EXPECT_EQ(Value("p1"), "01");  // the letters and the blank were refused
  EXPECT_EQ(Control("p1").GetWindowText(), "01");
  EXPECT_TRUE(HasKeys("p1"));
  Keys({"backspace", "1", "0"});  // Backspace edits: that browser's page did not hear it typed
  EXPECT_EQ(Value("p1"), "010");
  EXPECT_TRUE(HasKeys("p2"));
  Keys({"1", "x", "2", "3", "4"});
  EXPECT_EQ(Value("p2"), "1234");
  EXPECT_TRUE(HasKeys("p3"));
  Keys({"5", "6", "7", "8", "9"});
  EXPECT_EQ(Value("p3"), "5678");  // MAXLENGTH
  // The keys bubble from the field to its cell and the body, window.event telling each handler;
  // p2's keyup stops at p2.
  const std::string seen = Script("seen.join()");
  for (const char* heard : {"down p1 48 false", "down p1 66 true", "up p1 49", "down p2 52 false", "up p3 56"})
    EXPECT_NE(seen.find(heard), std::string::npos) << heard << " in " << seen;
  EXPECT_EQ(seen.find("up p2"), std::string::npos) << seen;

  // A Korean name of four characters at most: a syllable is one, whatever its bytes.
  vetra::ui::Click(Control("name"), {5, 5});
  Keys({"return"});  // refused while empty: nothing is sent
  vetra::ui::Type(vetra::Cp949("홍길동이다"));
  EXPECT_EQ(Value("name"), "홍길동이");
  EXPECT_EQ(Control("name").GetWindowText(), vetra::Cp949("홍길동이"));
  Keys({"home", "delete", "delete"});
  vetra::ui::Type(vetra::Cp949("ab김c"));  // what does not fit is what was typed last
  EXPECT_EQ(Value("name"), "ab동이");
  Keys({"end", "backspace", "backspace"});
  vetra::ui::Type(vetra::Cp949("김이"));
  EXPECT_EQ(Value("name"), "ab김이");
  EXPECT_EQ(server.LastRequest("/sent"), "");

  // Enter on the focused submit button sends the form with the button.
  Keys({"tab"});
  ASSERT_TRUE(HasKeys("go"));
  Keys({"return"});
  EXPECT_EQ(Sent(), "p1=010&p2=1234&p3=5678&name=ab%B1%E8%C0%CC&go=%C8%AE%C0%CE");
}

TEST_F(FieldKeysViewTest, EnterAndSpacePressTheFocusedButtonAndTheFieldsHearTheKeysComeAndGo)
{
  Open("<html><body>" + Form("method=get onsubmit=\"return window.mayGo == true\"") + R"PAGE(
<input type=checkbox name=c id=c value=1 onfocus="log('in c')" onblur="log('out c')">
<input type=radio name=r id=r value=1 onfocus="log('in r')">
<input type=button id=b value=Count onclick="log('click b')" onblur="log('out b')">
<input type=submit name=s id=s value=Go onfocus="log('in s')" onclick="log('click s')">
<input type=reset id=back value=Back>
</form><script>var heard = []; function log(what) { heard.push(what); }</script></body></html>)PAGE");
  vetra::ui::Click(Control("c"), {5, 5});
  EXPECT_TRUE(vetra::web::Checked(Field("c")));
  Keys({"tab", "tab"});
  ASSERT_TRUE(HasKeys("b"));
  Keys({"return", "space"});  // each presses the button
  Keys({"tab"});
  ASSERT_TRUE(HasKeys("s"));
  Keys({"return"});  // the page's onsubmit says not yet
  EXPECT_EQ(Script("heard.join()"), "in c,out c,in r,click b,click b,out b,in s,click s");
  view.PageHost()->RunScriptAddress("javascript:window.mayGo = true");
  Keys({"space"});
  EXPECT_EQ(Sent(), "/sent?c=1&s=Go");
}

TEST_F(FieldKeysViewTest, TabGoesByTabIndexFirstAndPassesOverANegativeOne)
{
  Open(R"PAGE(<body><form>
<input id=a><input id=b tabindex=2><input id=skip tabindex=-1><input id=c tabindex=1><input id=d>
</form></body>)PAGE");
  vetra::ui::Click(Control("d"), {5, 5});
  const char* order[] = {"c", "b", "a", "d", "c"};
  for (const char* id : order) {
    Keys({"tab"});
    EXPECT_TRUE(HasKeys(id)) << id;
  }
  Keys({"shift+tab"});
  EXPECT_TRUE(HasKeys("d"));
}

TEST_F(FieldKeysViewTest, ARowChosenInTheDroppedListSticksAndIsHeardOnce)
{
  Open("<html><body>" + Form("method=get") + R"PAGE(
<select name=size id=size onchange="changes++; document.title = 'size ' + changes + ' ' + this.value">
<option value=s>작게<option value=m>보통<option value=l>크게</select>
<select name=go id=go onchange="this.form.submit()"><option value=1>1월<option value=2>2월<option value=3>3월</select>
</form><script>var changes = 0;</script></body></html>)PAGE");
  const auto choose = [&](const char* id, int row) {
    auto& combo = static_cast<win::CComboBox&>(Control(id));
    vetra::ui::Click(combo, {5, 5});
    win::CWnd* list = combo.GetDroppedList();
    ASSERT_NE(list, nullptr) << id;
    CRect client;
    list->GetClientRect(&client);
    vetra::ui::Click(*list, {10, client.Height() * row / combo.GetCount() + client.Height() / (2 * combo.GetCount())});
  };
  choose("size", 2);
  EXPECT_EQ(static_cast<win::CComboBox&>(Control("size")).GetCurSel(), 2);
  EXPECT_EQ(Value("size"), "l");
  EXPECT_EQ(view.PageHost()->Title(), "size 1 l");
  // With the keys, as at once.
  Keys({"up"});
  EXPECT_EQ(view.PageHost()->Title(), "size 2 m");
  // A list whose choice sends the form sends the row chosen.
  choose("go", 1);
  EXPECT_EQ(Sent(), "/sent?size=m&go=2");
}

TEST_F(FieldKeysViewTest, AMultipleListChoosesARowPerClickAndShiftAndCtrlExtendIt)
{
  Open("<html><body>" + Form("method=get") + R"PAGE(
<select name=l id=l multiple size=6 style="width:100px" onchange="changes++; document.title = picked(this)">
<option value=a>가<option value=b selected>나<option value=c>다<option value=d>라<option value=e>마<option value=f>바</select>
<input type=submit id=go>
</form><script>var changes = 0;
function picked(list) { var out = ''; for (var i = 0; i < list.options.length; ++i) if (list.options[i].selected) out += list.options[i].value; return out; }
</script></body></html>)PAGE");
  auto& list = static_cast<win::CListBox&>(Control("l"));
  const int row = list.GetItemHeight();
  const auto click = [&](int at, std::initializer_list<win::UINT> held) {
    for (win::UINT key : held) vetra::ui::InjectKey(key, true);
    vetra::ui::ClickAlone(list, {10, at * row + row / 2});
    for (win::UINT key : held) vetra::ui::InjectKey(key, false);
    vetra::ui::Pump();
    return view.PageHost()->Title();
  };
  const struct {
    int row;
    std::initializer_list<win::UINT> held;
    const char* chosen;
  } clicks[] = {
      {2, {}, "c"},
      {4, {win::VK_SHIFT}, "cde"},
      {3, {win::VK_CONTROL}, "ce"},
      {0, {win::VK_CONTROL}, "ace"},
      {1, {win::VK_SHIFT}, "ab"},  // from the anchor, the row Ctrl last took in
      {5, {}, "f"},
  };
  for (const auto& c : clicks) EXPECT_EQ(click(c.row, c.held), c.chosen) << c.row;
  EXPECT_EQ(Script("changes"), "6");
  // The keys choose as the clicks do.
  Keys({"up", "shift+up", "shift+up"});
  EXPECT_EQ(Script("picked(document.f.l)"), "cde");
  EXPECT_EQ(list.GetSelCount(), 3);
  vetra::ui::Click(Control("go"), {5, 5});
  EXPECT_EQ(Sent(), "/sent?l=c&l=d&l=e");
}

}  // namespace
