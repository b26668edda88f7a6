// A page's form on a desktop whose input method is IBus with its Korean engine (started in Latin
// mode): the user clicks into the name field, switches to Hangul, types a name, ticks a box and
// presses Enter; the server receives the name in code page 949.

#include <gtest/gtest.h>

#include <string>

#include "platform/base/testing/temp_drive.h"
#include "platform/base/testing/x_input.h"
#include "platform/base/text.h"
#include "platform/ui/frame.h"
#include "platform/web/forms/form_fields.h"
#include "platform/web/html_view.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/tests/screen/page_on_screen.h"

namespace {

using win::CRect;

class FormOnScreen : public vetra::web::testing::PageOnScreen {
protected:
  FormOnScreen() : PageOnScreen("Form page", CRect(0, 0, 500, 300)) {}

  vetra::web::Node& Field(const char* id)
  {
    return const_cast<vetra::web::Node&>(*view.PageHost()->Page().FindById(id));
  }
  // Clicks the middle of a field's control on the screen, once it is there.
  bool ClickField(const char* id)
  {
    win::CWnd* control = view.FieldControl(Field(id));
    if (control == nullptr) return false;
    CRect r;
    control->GetWindowRect(&r);
    return vetra::testing::XClickAt(r.left + r.Width() / 2, r.top + r.Height() / 2);
  }
};

TEST_F(FormOnScreen, AFormTypedInKoreanIsSentInCodePage949)
{
  vetra::web::testing::LoopbackServer server;
  server.Serve("/sent", {200, "text/html", "<title>Sent</title>"});
  drive.WriteFile("form.html", "<body><form action=\"" + server.Url("/sent") +
                                   "\" method=post><input name=name id=name><input type=checkbox name=keep id=keep>"
                                   "</form></body>");
  view.Navigate2((drive / "form.html").string());
  ASSERT_TRUE(RunUntil([&] { return view.PageHost()->Page().FindById("name") != nullptr && view.FieldControl(Field("name")); }));
  win::CWnd& name = *view.FieldControl(Field("name"));
  ASSERT_TRUE(RunUntil([&] {
    ClickField("name");
    return RunUntil([&] { return win::CWnd::GetFocus() == &name; }, std::chrono::milliseconds(500));
  }));
  // The user's Han/Eng switch, then the name on the Korean keyboard.
  ASSERT_TRUE(vetra::testing::Xdotool({"key", "shift+space"}));
  ASSERT_TRUE(vetra::testing::Xdotool({"type", "--delay", "30", "ghdrlfehd"}));
  ASSERT_TRUE(RunUntil([&] { return vetra::web::Value(Field("name")) == "홍길" || vetra::web::Value(Field("name")) == "홍길동"; }))
      << vetra::Utf8(name.GetWindowText());
  ASSERT_TRUE(ClickField("keep"));  // the last syllable is typed as the field is left
  ASSERT_TRUE(RunUntil([&] { return vetra::web::Checked(Field("keep")); }));
  EXPECT_EQ(vetra::web::Value(Field("name")), "홍길동");
  ASSERT_TRUE(RunUntil([&] {
    ClickField("name");
    return RunUntil([&] { return win::CWnd::GetFocus() == &name; }, std::chrono::milliseconds(500));
  }));
  ASSERT_TRUE(vetra::testing::Xdotool({"key", "Return"}));
  ASSERT_TRUE(RunUntil([&] { return view.PageHost()->Title() == "Sent"; })) << view.PageHost()->Title();
  const std::string request = server.LastRequest("/sent");
  EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), "name=%C8%AB%B1%E6%B5%BF&keep=on");
}

}  // namespace
