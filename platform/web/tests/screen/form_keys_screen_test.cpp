// A report server's phone number form on a desktop with IBus and its Korean engine: the user types
// the number (the page lets digits only through and gives the keys on as each part fills), a
// Korean name into a field of four characters at most, and chooses a month in a dropped list
// whose choice sends the form. Real X typing and clicks.

#include <gtest/gtest.h>

#include <string>

#include "platform/base/testing/temp_drive.h"
#include "platform/base/testing/x_input.h"
#include "platform/base/text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/frame.h"
#include "platform/web/forms/form_fields.h"
#include "platform/web/html_view.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/tests/screen/page_on_screen.h"

namespace {

using win::CRect;

class FormKeysOnScreen : public vetra::web::testing::PageOnScreen {
protected:
  FormKeysOnScreen() : PageOnScreen("Phone form", CRect(0, 0, 500, 300)) {}

  vetra::web::Node* Field(const char* id)
  {
    return const_cast<vetra::web::Node*>(view.PageHost()->Page().FindById(id));
  }
  std::string Value(const char* id) { return Field(id) != nullptr ? vetra::web::Value(*Field(id)) : "(gone)"; }
  win::CWnd* Control(const char* id) { return Field(id) != nullptr ? view.FieldControl(*Field(id)) : nullptr; }
  bool HasKeys(const char* id) { return Control(id) != nullptr && win::CWnd::GetFocus() == Control(id); }
  static bool ClickMiddle(win::CWnd& window, int y = -1)
  {
    CRect r;
    window.GetWindowRect(&r);
    return vetra::testing::XClickAt(r.left + r.Width() / 2, y >= 0 ? r.top + y : r.top + r.Height() / 2);
  }
  // Clicks into a field until it has the keys.
  bool ClickInto(const char* id)
  {
    return RunUntil([&] {
      if (Control(id) == nullptr) return false;
      ClickMiddle(*Control(id));
      return RunUntil([&] { return HasKeys(id); }, std::chrono::milliseconds(500));
    });
  }
};

TEST_F(FormKeysOnScreen, ThePhoneNumberIsTypedDigitsOnlyFromFieldToFieldAndTheMonthsListSendsIt)
{
  vetra::web::testing::LoopbackServer server;
  server.Serve("/sent", {200, "text/html", "<title>Sent</title>"});
  drive.WriteFile("phone.html", vetra::Cp949(R"PAGE(<html><head><script>
function digitsOnly() { if (event.keyCode < 48 || event.keyCode > 57) return false; }
function next(field, size, to) { if (field.value.length == size) document.getElementById(to).focus(); }
</script></head><body><form action=")PAGE" + server.Url("/sent") + R"PAGE(" method=post>
<table border=0><tr><td>
<input name=p1 id=p1 size=3 maxlength=3 onkeypress="return digitsOnly()" onkeyup="next(this, 3, 'p2')">-<input
 name=p2 id=p2 size=4 maxlength=4 onkeypress="return digitsOnly()" onkeyup="next(this, 4, 'p3')">-<input
 name=p3 id=p3 size=4 maxlength=4 onkeypress="return digitsOnly()">
</td></tr><tr><td><input name=name id=name maxlength=4>
<select name=month id=month onchange="this.form.submit()"><option value=1>1월<option value=2>2월<option value=3>3월</select>
</td></tr></table></form></body></html>)PAGE"));
  view.Navigate2((drive / "phone.html").string());
  ASSERT_TRUE(ClickInto("p1"));
  ASSERT_TRUE(vetra::testing::Xdotool({"type", "--delay", "40", "01a0"}));
  ASSERT_TRUE(RunUntil([&] { return HasKeys("p2"); })) << Value("p1");
  EXPECT_EQ(Value("p1"), "010");
  ASSERT_TRUE(vetra::testing::Xdotool({"type", "--delay", "40", "12x34"}));
  ASSERT_TRUE(RunUntil([&] { return HasKeys("p3"); })) << Value("p2");
  EXPECT_EQ(Value("p2"), "1234");
  ASSERT_TRUE(vetra::testing::Xdotool({"type", "--delay", "40", "56789"}));
  ASSERT_TRUE(RunUntil([&] { return Value("p3") == "5678"; })) << Value("p3");

  // The name in Hangul: the fifth syllable does not go in.
  ASSERT_TRUE(ClickInto("name"));
  ASSERT_TRUE(vetra::testing::Xdotool({"key", "shift+space"}));
  ASSERT_TRUE(vetra::testing::Xdotool({"type", "--delay", "30", "ghdrlfehddlek"}));
  ASSERT_TRUE(RunUntil([&] { return Value("name") == "홍길동이"; })) << Value("name");

  // The month chosen with the mouse in the dropped list sends the form.
  auto* month = static_cast<win::CComboBox*>(Control("month"));
  ASSERT_NE(month, nullptr);
  ASSERT_TRUE(RunUntil([&] {
    ClickMiddle(*month, 8);
    return RunUntil([&] { return month->GetDroppedList() != nullptr; }, std::chrono::milliseconds(500));
  }));
  CRect list;
  month->GetDroppedList()->GetWindowRect(&list);
  ASSERT_TRUE(vetra::testing::XClickAt(list.left + 10, list.top + list.Height() * 5 / 6));
  ASSERT_TRUE(RunUntil([&] { return view.PageHost()->Title() == "Sent"; })) << view.PageHost()->Title();
  const std::string request = server.LastRequest("/sent");
  EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4),
            "p1=010&p2=1234&p3=5678&name=%C8%AB%B1%E6%B5%BF%C0%CC&month=3");
}

}  // namespace
