// On screen (SDL under Xvfb): the page viewer started on a report server's page shows it with the
// sheet the page links and the sheet that one imports, and not with the one it links for print.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/base/testing/temp_drive.h"
#include "platform/base/testing/x_screen.h"
#include "platform/web/tests/loopback_server.h"

namespace halvor {
namespace {

// The viewer as the download control starts it, on `address`; it is ended by the test.
class ViewerRun {
public:
  explicit ViewerRun(const std::string& address)
  {
    m_pid = ::fork();
    if (m_pid == 0) {
      ::setenv("ASAN_OPTIONS", "detect_leaks=0:halt_on_error=1", 1);
      ::execl(VIEWER_PROGRAM, VIEWER_PROGRAM, address.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~ViewerRun()
  {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
  }
  ViewerRun(const ViewerRun&) = delete;
  ViewerRun& operator=(const ViewerRun&) = delete;

private:
  pid_t m_pid = -1;
};

struct Counts {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// The colours the viewer's window (at the screen's origin, 1024 by 738) shows.
Counts CountColours()
{
  Counts counts;
  const auto pixels = vetra::testing::XScreenPixels(0, 0, 1024, 738);
  if (!pixels) return counts;
  for (const std::uint32_t p : *pixels) {
    counts.red += p == 0xFF0000 ? 1 : 0;
    counts.green += p == 0x00FF00 ? 1 : 0;
    counts.blue += p == 0x0000FF ? 1 : 0;
  }
  return counts;
}

TEST(StyleSheetsOnScreen, AServerPageShowsWithTheSheetsItLinksAndImportsForTheScreen)
{
  ASSERT_NE(std::getenv("VETRA_TEST_ON_SCREEN"), nullptr) << "runs under scripts/on-screen";
  vetra::testing::TempDrive drive;
  vetra::web::testing::LoopbackServer server;
  server.Serve("/report/list.html",
               {.body = "<html><head><title>Sheets</title><LINK REL=\"StyleSheet\" HREF=\"css/list.css\" TYPE=\"text/css\">"
                        "<link rel=stylesheet media=print href=\"css/print.css\"></head>"
                        "<body leftmargin=0 topmargin=0><div id=a></div><div id=b></div></body></html>"});
  server.Serve("/report/css/list.css", {.contentType = "text/css",
                                        .body = "@import url(\"parts/rows.css\");\n"
                                                "#a { width: 300px; height: 100px; background-color: #ff0000 }"});
  server.Serve("/report/css/parts/rows.css",
               {.contentType = "text/css", .body = "#b { width: 300px; height: 100px; background-color: #00ff00 }"});
  server.Serve("/report/css/print.css",
               {.contentType = "text/css", .body = "#a, #b { background-color: #0000ff !important }"});

  const ViewerRun viewer(server.Url("/report/list.html"));
  Counts counts;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < end) {
    counts = CountColours();
    if (counts.red >= 300 * 100 && counts.green >= 300 * 100) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_EQ(counts.red, 300 * 100);
  EXPECT_EQ(counts.green, 300 * 100);
  EXPECT_EQ(counts.blue, 0);
  EXPECT_FALSE(server.LastRequest("/report/css/parts/rows.css").empty());
}

}  // namespace
}  // namespace halvor
