// On screen (SDL under Xvfb), as a user meets a report server that wants a login: the page
// viewer asks the name and password in its login dialog, the user types them, and the login's
// cookie holds on the server's next page, reached by a click on its link.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/web/tests/loopback_server.h"

namespace halvor {
namespace {

namespace fs = std::filesystem;

TEST(LoginOnScreen, TheTypedLoginIsSentAndItsCookieHoldsOnTheNextPage)
{
  ASSERT_NE(std::getenv("VETRA_TEST_ON_SCREEN"), nullptr) << "runs under scripts/on-screen";
  vetra::testing::TempDrive drive;
  vetra::web::testing::LoopbackServer server;
  server.Serve("/login.html", {.contentType = "text/html; charset=utf-8",
                               .body = "<title>로그인</title><body leftmargin=0 topmargin=0>"
                                       "<a href=\"members.html\">회원 목록</a></body>",
                               .extraHeaders = "Set-Cookie: SID=7; path=/; HttpOnly\r\n",
                               .required = "Authorization: Basic a2ltOnJpZ2h0\r\n",  // kim:right
                               .realm = vetra::Cp949("정비소")});
  server.Serve("/members.html", {.contentType = "text/html; charset=utf-8",
                                 .body = "<title>회원</title><h2>회원 목록</h2>",
                                 .required = "Cookie: SID=7\r\n"});
  const fs::path shot = drive / "members.png";
  // The dialog comes up with the keyboard in its name box; Tab goes on to the password.
  drive.WriteFile("viewer.script", "wait 2000\ntype kim\nkey tab\ntype right\nkey return\nwait 2000\ncaption\n"
                                   "click 20 8\nwait 2000\ncaption\nscreenshot " + shot.string() + "\nquit\n");
  const fs::path out = drive / "out.txt";
  const fs::path err = drive / "err.txt";
  const std::string command = "ASAN_OPTIONS=detect_leaks=0:halt_on_error=1 VETRA_SCRIPT='" +
                              (drive / "viewer.script").string() + "' '" VIEWER_PROGRAM "' '" +
                              server.Url("/login.html") + "' >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << vetra::testing::ReadWholeFile(err);
  EXPECT_EQ(vetra::testing::ReadWholeFile(out), "로그인 - Viewer\n회원 - Viewer\n") << vetra::testing::ReadWholeFile(err);
  const std::string members = server.LastRequest("/members.html");
  EXPECT_NE(members.find("Cookie: SID=7\r\n"), std::string::npos) << members;
  EXPECT_NE(members.find("Authorization: Basic a2ltOnJpZ2h0\r\n"), std::string::npos) << members;
  EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
}  // namespace halvor
