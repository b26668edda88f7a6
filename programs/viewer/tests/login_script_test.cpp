// A report server that wants a login, met headless: a session script logs in through the login
// dialog as it does on screen (the same script), and without a script nobody is asked and the
// server's answer shows.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/ui/login_dialog.h"
#include "platform/ui/script.h"
#include "platform/ui/testing.h"
#include "platform/web/tests/loopback_server.h"
#include "programs/viewer/tests/run_until.h"
#include "programs/viewer/viewer_app.h"

namespace halvor {
namespace {

namespace fs = std::filesystem;
using halvor::testing::RunUntil;

constexpr const char* kKimRight = "Authorization: Basic a2ltOnJpZ2h0\r\n";  // kim:right

// The login page wants kim's login and hands out the session's cookie; the members' page wants
// the cookie.
void ServeTheLoginPages(vetra::web::testing::LoopbackServer& server)
{
  server.Serve("/login.html", {.contentType = "text/html; charset=utf-8",
                               .body = "<title>로그인</title><body leftmargin=0 topmargin=0>"
                                       "<a href=\"members.html\">회원 목록</a></body>",
                               .extraHeaders = "Set-Cookie: SID=7; path=/; HttpOnly\r\n",
                               .required = kKimRight,
                               .realm = vetra::Cp949("정비소")});
  server.Serve("/members.html", {.contentType = "text/html; charset=utf-8",
                                 .body = "<title>회원</title><h2>회원 목록</h2>",
                                 .required = "Cookie: SID=7\r\n"});
}

TEST(ViewerLoginScript, AScriptLogsInHeadlessAsOnScreen)
{
  // The first is the script the on-screen test types; the second clicks the dialog's OK button.
  const struct {
    const char* name;
    const char* confirm;
  } cases[] = {{"Enter", "key return"}, {"OK clicked", "click 551 425"}};
  for (const auto& c : cases) {
    vetra::testing::TempDrive drive;
    vetra::web::testing::LoopbackServer server;
    ServeTheLoginPages(server);
    drive.WriteFile("viewer.script", std::string("wait 2000\ntype kim\nkey tab\ntype right\n") + c.confirm +
                                         "\nwait 2000\ncaption\nclick 20 8\nwait 2000\ncaption\nquit\n");
    const fs::path out = drive / "out.txt";
    const fs::path err = drive / "err.txt";
    const std::string command = "VETRA_HEADLESS=1 VETRA_SCRIPT='" + (drive / "viewer.script").string() + "' '" +
                                VIEWER_PROGRAM + "' '" + server.Url("/login.html") + "' >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.name << vetra::testing::ReadWholeFile(err);
    EXPECT_EQ(vetra::testing::ReadWholeFile(out), "로그인 - Viewer\n회원 - Viewer\n")
        << c.name << vetra::testing::ReadWholeFile(err);
    // The first request was refused, the typed login came with the second, and the cookie it
    // earned with the next page.
    EXPECT_EQ(server.Requests("/login.html"), 2u) << c.name;
    EXPECT_NE(server.LastRequest("/login.html").find(kKimRight), std::string::npos) << c.name;
    const std::string members = server.LastRequest("/members.html");
    EXPECT_NE(members.find("Cookie: SID=7\r\n"), std::string::npos) << c.name << members;
  }
}

TEST(ViewerLoginScript, WithoutAScriptNobodyIsAskedAndTheServersAnswerShows)
{
  vetra::ui::ResetForTests();
  vetra::testing::TempDrive drive;
  vetra::web::testing::LoopbackServer server;
  ServeTheLoginPages(server);
  auto viewer = std::make_unique<CHalvorApp>();
  viewer->m_strCmdLine = server.Url("/login.html");
  ASSERT_TRUE(viewer->InitInstance());
  ASSERT_TRUE(RunUntil([&] { return !viewer->View()->PageHost()->Loading(); }));
  EXPECT_EQ(viewer->Frame()->GetWindowText(), "Denied - Viewer");
  ASSERT_EQ(vetra::ui::LoginDialogLog().size(), 1u);
  EXPECT_EQ(vetra::ui::LoginDialogLog()[0].realm, vetra::Cp949("정비소"));
  EXPECT_EQ(server.Requests("/login.html"), 1u);
  viewer.reset();
  vetra::ui::ResetForTests();
}

TEST(ViewerLoginScript, APagesPromptTakesTheScriptsTypingHeadless)
{
  // The page's other dialog that waits for the user's text shows to the script as well.
  vetra::ui::ResetForTests();
  vetra::testing::TempDrive drive;
  drive.WriteFile("Vetra/TempE/prompt.html", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                                             "<title>?</title><script>document.title = prompt('이름?', '');</script>");
  vetra::ui::StartSessionScript(vetra::ui::SessionScript("type 김정비\nkey return\n", "viewer.script"));
  auto viewer = std::make_unique<CHalvorApp>();
  viewer->m_strCmdLine = "c:\\Vetra\\TempE\\prompt.html";
  ASSERT_TRUE(viewer->InitInstance());
  ASSERT_TRUE(RunUntil([&] { return !viewer->View()->PageHost()->Loading(); }));
  EXPECT_EQ(viewer->Frame()->GetWindowText(), vetra::Cp949("김정비 - Viewer"));
  viewer.reset();
  vetra::ui::ResetForTests();
}

}  // namespace
}  // namespace halvor
