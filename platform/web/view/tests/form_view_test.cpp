// The page's form fields in the view window: the platform's controls at the fields' places,
// driven through the window's message calls as a user types and clicks, and what the server
// receives when the form goes.

#include <gtest/gtest.h>

#include <string>

#include "platform/base/clock.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "platform/web/document/dom_edit.h"
#include "platform/web/forms/form_fields.h"
#include "platform/web/html_view.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/view/tests/form_view_fixture.h"

namespace {

using win::CRect;

class FormViewTest : public vetra::web::testing::FormViewFixture {
protected:
  FormViewTest() : FormViewFixture(CRect(0, 0, 600, 400)) {}

  CRect Place(const char* id)
  {
    CRect r;
    Control(id).GetWindowRect(&r);
    view.ScreenToClient(&r);
    return r;
  }
  static std::string Body(const std::string& request)
  {
    const auto end = request.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : request.substr(end + 4);
  }

};

TEST_F(FormViewTest, FieldsAreThePlatformsControlsAtTheirPlacesSizedByTheirAttributes)
{
  drive.WriteFile("form.html", vetra::Cp949(R"PAGE(<body topmargin=0 leftmargin=0><form>
<input id=t size=10><input id=wide size=40><input type=hidden id=h><input type=checkbox id=c><input type=radio id=r>
<br><select id=s><option>짧은<option>아주 긴 선택지 하나</select><select id=l size=5 multiple><option>a</select>
<br><textarea id=a cols=30 rows=4>x</textarea><input type=submit id=go value="보내기"><button id=b>단추</button>
</form></body>)PAGE"));
  view.Navigate2((drive / "form.html").string());
  vetra::ui::Pump();
  EXPECT_NE(dynamic_cast<win::CEdit*>(&Control("t")), nullptr);
  EXPECT_EQ(view.FieldControl(Field("h")), nullptr);
  EXPECT_NE(dynamic_cast<win::CButton*>(&Control("c")), nullptr);
  EXPECT_NE(dynamic_cast<win::CComboBox*>(&Control("s")), nullptr);
  EXPECT_NE(dynamic_cast<win::CListBox*>(&Control("l")), nullptr);
  EXPECT_NE(Control("a").GetStyle() & win::ES_MULTILINE, 0u);
  EXPECT_EQ(Control("go").GetWindowText(), vetra::Cp949("보내기"));
  // A field as wide as its size in the font's characters, four times as wide for four times the size.
  const CRect t = Place("t");
  const CRect wide = Place("wide");
  EXPECT_EQ(t.left, 0);
  EXPECT_EQ(wide.left, t.right);
  EXPECT_NEAR(wide.Width() - 6, 4 * (t.Width() - 6), 4);
  EXPECT_EQ(Place("c").Size(), win::CSize(20, 20));
  EXPECT_GT(Place("s").top, t.top);
  EXPECT_GT(Place("l").Height(), 5 * 12);
  EXPECT_GT(Place("a").Height(), 4 * 12);
  EXPECT_GT(Place("a").Width(), 30 * 4);
}

TEST_F(FormViewTest, TypedAndClickedFieldsAreSentByEnterAndTheirHandlersHearThem)
{
  vetra::web::testing::LoopbackServer server;
  server.Serve("/login", {200, "text/html", "<title>Welcome</title>"});
  drive.WriteFile("login.html", vetra::Cp949(R"PAGE(<body topmargin=0 leftmargin=0>
<form action=")PAGE" + server.Url("/login") + R"PAGE(" method=post onsubmit="document.title = 'sent'">
<input name=user id=user onchange="document.title = 'changed ' + this.value">
<input type=password name=pw id=pw>
<input type=checkbox name=keep id=keep onclick="window.clicked = this.checked">
<input type=checkbox name=never id=never onclick="return false">
<select name=car id=car onchange="document.title = this.value"><option value=k>K5<option value=s>Sonata</select>
<input type=submit name=go id=go value=Go><input type=button id=fill value=Fill onclick="this.form.user.value = '바뀐 값'">
</form></body>)PAGE"));
  view.Navigate2((drive / "login.html").string());
  vetra::ui::Pump();

  win::CWnd& user = Control("user");
  vetra::ui::Click(user, {5, 5});
  EXPECT_EQ(win::GetFocus(), user.m_hWnd);
  vetra::ui::Type(vetra::Cp949("홍길동"));
  EXPECT_EQ(vetra::web::Value(Field("user")), "홍길동");
  // Tab goes to the next field; the change is heard as the field is left.
  vetra::ui::PressKeys("tab");
  EXPECT_EQ(win::GetFocus(), Control("pw").m_hWnd);
  EXPECT_EQ(view.PageHost()->Title(), vetra::Cp949("changed 홍길동"));
  vetra::ui::Type("pa ss");
  vetra::ui::Click(Control("keep"), {5, 5});
  vetra::ui::Click(Control("never"), {5, 5});
  EXPECT_TRUE(vetra::web::Checked(Field("keep")));
  EXPECT_EQ(static_cast<win::CButton&>(Control("keep")).GetCheck(), 1);
  EXPECT_FALSE(vetra::web::Checked(Field("never")));  // its handler said no
  EXPECT_EQ(static_cast<win::CButton&>(Control("never")).GetCheck(), 0);
  auto& car = static_cast<win::CComboBox&>(Control("car"));
  EXPECT_EQ(car.GetCurSel(), 0);
  car.SetCurSel(1);
  view.SendMessage(win::WM_COMMAND, static_cast<win::WPARAM>((win::CBN_SELCHANGE << 16) | car.GetDlgCtrlID()), 0);
  EXPECT_EQ(view.PageHost()->Title(), "s");
  // The script's change shows in the control.
  vetra::ui::Click(Control("fill"), {5, 5});
  EXPECT_EQ(user.GetWindowText(), vetra::Cp949("바뀐 값"));

  // Enter in a text field sends the form as its submit button would.
  vetra::ui::Click(Control("pw"), {5, 5});
  vetra::ui::PressKeys("return");
  Settle();
  EXPECT_EQ(view.PageHost()->Title(), "Welcome");
  EXPECT_EQ(Body(server.LastRequest("/login")),
            "user=%B9%D9%B2%EF+%B0%AA&pw=pa+ss&keep=on&car=s&go=Go");
}

TEST_F(FormViewTest, RadioGroupsListsResetAndAnImageButtonAsTheUserClicksThem)
{
  vetra::web::testing::LoopbackServer server;
  server.Serve("/map", {200, "text/html", "<title>Map</title>"});
  drive.WriteFile("map.html", R"PAGE(<body topmargin=0 leftmargin=0>
<form action=")PAGE" + server.Url("/map") + R"PAGE(" onreset="return confirmReset">
<input type=radio name=a id=a1 value=1 checked><input type=radio name=a id=a2 value=2>
<input type=radio name=b id=b1 value=1 checked>
<select name=l id=l multiple><option>x<option selected>y<option>z</select>
<input name=t id=t value=start><input type=reset id=reset><input name=off id=off disabled>
<input type=image name=pos id=pos style="width:40px;height:30px">
</form><form><input type=radio name=a id=other checked></form>
<script>var confirmReset = false;</script></body>)PAGE");
  view.Navigate2((drive / "map.html").string());
  vetra::ui::Pump();
  // A radio button checks itself and unchecks only the others of its group in its own form.
  vetra::ui::Click(Control("a2"), {5, 5});
  EXPECT_EQ(static_cast<win::CButton&>(Control("a1")).GetCheck(), 0);
  EXPECT_EQ(static_cast<win::CButton&>(Control("a2")).GetCheck(), 1);
  EXPECT_TRUE(vetra::web::Checked(Field("b1")));
  EXPECT_TRUE(vetra::web::Checked(Field("other")));
  // A multiple list chooses the clicked row (Shift and Ctrl extend it: field_keys_view_test.cpp).
  auto& list = static_cast<win::CListBox&>(Control("l"));
  EXPECT_EQ(list.GetSel(1), 1);
  vetra::ui::Click(list, {5, 3});
  EXPECT_TRUE(vetra::web::OptionSelected(*vetra::web::Options(Field("l"))[0]));
  EXPECT_FALSE(vetra::web::OptionSelected(*vetra::web::Options(Field("l"))[1]));
  // A disabled field's control takes no keys; Tab passes over it.
  EXPECT_FALSE(Control("off").IsWindowEnabled());
  vetra::ui::Click(Control("t"), {5, 5});
  vetra::ui::PressKeys("end");
  vetra::ui::Type("!");
  vetra::ui::PressKeys("tab");
  EXPECT_EQ(win::GetFocus(), Control("reset").m_hWnd);
  vetra::ui::PressKeys("shift+tab");
  EXPECT_EQ(win::GetFocus(), Control("t").m_hWnd);
  // Reset asks the page first; then every field goes back to its markup.
  vetra::ui::Click(Control("reset"), {5, 5});
  EXPECT_EQ(Control("t").GetWindowText(), "start!");
  view.PageHost()->RunScriptAddress("javascript:confirmReset = true");
  vetra::ui::Click(Control("reset"), {5, 5});
  EXPECT_EQ(Control("t").GetWindowText(), "start");
  EXPECT_EQ(static_cast<win::CButton&>(Control("a1")).GetCheck(), 1);
  EXPECT_EQ(list.GetSel(0), 0);
  EXPECT_EQ(list.GetSel(1), 1);
  // An image button sends the form with the point clicked in it.
  const auto box = view.Layout().ElementBox(vetra::web::ElementPath(Field("pos")));
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->Size(), win::CSize(40, 30));
  vetra::ui::Click(view, {box->left + 12, box->top + 7});
  Settle();
  EXPECT_EQ(view.PageHost()->Title(), "Map");
  EXPECT_EQ(server.LastRequest("/map").substr(0, server.LastRequest("/map").find(" HTTP")),
            "GET /map?a=1&b=1&l=y&t=start&pos.x=12&pos.y=7");
}

TEST_F(FormViewTest, ThePagesScriptGivesAFieldTheKeys)
{
  drive.WriteFile("focus.html", R"PAGE(<body onload="document.f.second.focus()"><form name=f>
<input name=first id=first><input name=second id=second value=typed>
<input type=button id=choose onclick="this.form.first.select()">
<select id=pick size=2 onfocus="document.title = 'in'" onblur="document.title = 'out'"><option>a</select>
<textarea id=area>a
</textarea><button id=wide>
  Two   words
</button></form></body>)PAGE");
  view.Navigate2((drive / "focus.html").string());
  vetra::ui::Pump();
  EXPECT_EQ(win::GetFocus(), Control("second").m_hWnd);
  vetra::ui::Click(Control("choose"), {3, 3});
  EXPECT_EQ(win::GetFocus(), Control("first").m_hWnd);
  // A list hears the keys come and go.
  vetra::ui::Click(Control("pick"), {3, 3});
  EXPECT_EQ(view.PageHost()->Title(), "in");
  vetra::ui::Click(Control("first"), {3, 3});
  EXPECT_EQ(view.PageHost()->Title(), "out");
  EXPECT_EQ(Control("wide").GetWindowText(), "Two words");
  // A text area's lines stay as typed while the page hears the pointer: its caret stays too.
  vetra::ui::Click(Control("area"), {3, 3});
  vetra::ui::PressKeys("end");
  vetra::ui::Type("b");
  vetra::ui::MoveMouse(view, {200, 200});
  vetra::ui::Type("c");
  EXPECT_EQ(vetra::web::Value(Field("area")), "abc\r\n");
}

TEST_F(FormViewTest, FieldTextsWithBlanksThatDoNotBreakShowThemAsBlanks)
{
  // A report server indents its choices and pads its buttons with &nbsp;: the controls show
  // blanks there, and a field's box is as wide as the text its control shows.
  drive.WriteFile("pad.html", vetra::Cp949(R"PAGE(<body topmargin=0 leftmargin=0><form>
<select id=s><option>&nbsp;&nbsp;엔진<option>변속기</select><input type=button id=b value="&nbsp;확인&nbsp;">
<input type=button id=plain value=" 확인 "><input id=t value="12&nbsp;km"><button id=c>&nbsp;닫기</button>
</form></body>)PAGE"));
  view.Navigate2((drive / "pad.html").string());
  vetra::ui::Pump();
  auto& combo = static_cast<win::CComboBox&>(Control("s"));
  std::string row;
  combo.GetLBText(0, row);
  EXPECT_EQ(row, vetra::Cp949("  엔진"));
  EXPECT_EQ(Control("b").GetWindowText(), vetra::Cp949(" 확인 "));
  EXPECT_EQ(Place("b").Width(), Place("plain").Width());
  EXPECT_EQ(Control("t").GetWindowText(), "12 km");
  EXPECT_EQ(vetra::web::Value(Field("t")), "12\u00A0km");  // the field keeps its value until it is typed in
  EXPECT_EQ(Control("c").GetWindowText(), vetra::Cp949(" 닫기"));
}

TEST_F(FormViewTest, AFieldOfMegabytesShowsCutInItsControlAndIsSentWhole)
{
  const std::string big(2 * 1024 * 1024, 'x');
  std::string lines;
  while (lines.size() < 200000) lines += std::string(79, 'y') + "\n";
  drive.WriteFile("big.html", "<body><form><input id=t value=" + big + "><textarea id=a>" + lines +
                                  "</textarea><input id=small value=ok></form></body>");
  view.Navigate2((drive / "big.html").string());
  vetra::ui::Pump();
  for (const char* id : {"t", "a"}) {
    SCOPED_TRACE(id);
    EXPECT_LE(Control(id).GetWindowTextLength(), 30000);
    EXPECT_GT(Control(id).GetWindowTextLength(), 29000);
    EXPECT_NE(Control(id).GetStyle() & win::ES_READONLY, 0u);
  }
  EXPECT_EQ(Control("small").GetStyle() & win::ES_READONLY, 0u);
  vetra::ui::Click(Control("t"), {5, 5});
  vetra::ui::Type("a");
  EXPECT_EQ(vetra::web::Value(Field("t")), big);
  EXPECT_EQ(vetra::web::Value(Field("a")).size(), 200000u);
}

}  // namespace
