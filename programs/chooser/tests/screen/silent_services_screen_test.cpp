// On screen (SDL under Xvfb): a desktop service that accepts connections and never answers (a
// frozen daemon does exactly this) holds no program at its start, be it the input-method daemon
// or the session bus. Each program shows its window within about a second of its usual start and
// ends when asked.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/testing/silent_server.h"
#include "platform/base/testing/temp_drive.h"
#include "programs/chooser/tests/screen/program_runs.h"

namespace lumbrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using program_runs::RunShell;
using program_runs::WaitFor;

// A grey 16 by 16 picture in 32 bits, as a viewer's print button leaves for the print layout.
std::string SmallCapture()
{
  constexpr std::uint32_t side = 16, pixels = side * side * 4;
  std::string bmp = "BM";
  auto put = [&bmp](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  for (const auto& [value, bytes] : {std::pair{54 + pixels, 4}, {0, 4}, {54, 4}, {40, 4}, {side, 4}, {side, 4}, {1, 2}, {32, 2},
                                    {0, 4}, {pixels, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}}) {
    put(value, bytes);
  }
  bmp.append(pixels, static_cast<char>(0x80));
  return bmp;
}

struct ProgramCase {
  const char* name;
  const char* program;   // below the drive's report folder; Lumbrel is the build's
  const char* argument;  // empty for none
  const char* title;     // a pattern of the window it shows (the display shows nothing else)
};

class SilentDesktopService : public ::testing::TestWithParam<ProgramCase> {
protected:
  void SetUp() override
  {
    ASSERT_NE(std::getenv("VETRA_TEST_ON_SCREEN"), nullptr) << "runs under scripts/on-screen";
    ASSERT_EQ(RunShell("'" VETRA_SETUP_PROGRAM "' --build '" VETRA_BUILD_FOLDER "' >/dev/null"), 0);
    drive.WriteFile("Vetra/Fenmark/Temp/print.bmp", SmallCapture());
    drive.WriteFile("Vetra/TempE/Blank.html", "<html><head><title>Blank</title></head><body></body></html>");
  }

  // Starts the program with the environment assignments given (as `env` takes them) and returns
  // how long its window took to show, or nothing when it did not show within a minute (a loaded
  // machine's start, and more than a service's own 25 s). The program is asked to end afterwards.
  std::optional<std::chrono::steady_clock::duration> StartAndTimeWindow(const ProgramCase& program, const std::string& environment)
  {
    const std::string name = program.program;
    const std::string started = name == "Lumbrel" ? std::string(LUMBREL_PROGRAM) : (drive / ("Vetra/Fenmark/" + name)).string();
    const std::string argument = *program.argument ? " '" + std::string(program.argument) + "'" : "";
    const fs::path pid = drive / "pid", status = drive / "status";
    fs::remove(pid);
    fs::remove(status);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunShell("(env " + environment + " '" + started + "'" + argument + " >'" + output.string() +
                       "' 2>&1 & echo $! > '" + pid.string() + "'; wait $!; echo $? > '" + status.string() + "') &"),
              0);
    const std::string search = "xdotool search --onlyvisible --name '" + std::string(program.title) + "' >/dev/null 2>&1";
    const bool shown = WaitFor([&] { return std::system(search.c_str()) == 0; }, 60s);
    const auto took = std::chrono::steady_clock::now() - start;
    WaitFor([&] { return fs::exists(pid) && fs::file_size(pid) > 0; }, 60s);
    RunShell("kill -TERM " + vetra::testing::ReadWholeFile(pid) + " 2>/dev/null");
    ended = WaitFor([&] { return fs::exists(status) && fs::file_size(status) > 0; }, 60s);
    if (!ended) RunShell("kill -KILL " + vetra::testing::ReadWholeFile(pid) + " 2>/dev/null");
    if (!shown) return std::nullopt;
    return took;
  }

  // Starts the program as it starts on this desktop and then beside the silent service, and says
  // what went wrong. What this catches is a start held for the service's own 25 s or for ever:
  // the service costs the start no more than the second the client waits for it, and the two
  // starts may differ by what a loaded machine makes of them, so the bound lies halfway.
  void ExpectTheServiceToHoldNoStart(const std::string& environment)
  {
    const auto usual = StartAndTimeWindow(GetParam(), "");
    ASSERT_TRUE(usual) << "no window within a minute on this desktop\n" << vetra::testing::ReadWholeFile(output);
    ASSERT_TRUE(ended) << "the program did not end when asked\n" << vetra::testing::ReadWholeFile(output);
    const auto took = StartAndTimeWindow(GetParam(), environment);
    ASSERT_TRUE(took) << "no window within a minute\n" << vetra::testing::ReadWholeFile(output);
    EXPECT_LT(*took, *usual + 12s) << vetra::testing::ReadWholeFile(output);
    EXPECT_TRUE(ended) << "the program did not end when asked\n" << vetra::testing::ReadWholeFile(output);
  }

  vetra::testing::TempDrive drive;
  fs::path output = drive / "output.txt";
  bool ended = false;
};

TEST_P(SilentDesktopService, AnInputMethodDaemonThatNeverAnswersHoldsNoProgram)
{
  const vetra::testing::SilentServer daemon(drive / "ibus");
  ASSERT_TRUE(daemon.Listening());
  ExpectTheServiceToHoldNoStart("IBUS_ADDRESS='unix:path=" + daemon.Path().string() + "'");
}

// On a desktop that names another input method (fcitx), SDL itself would reach for the session bus.
TEST_P(SilentDesktopService, ASessionBusThatNeverAnswersHoldsNoProgram)
{
  const vetra::testing::SilentServer bus(drive / "bus");
  ASSERT_TRUE(bus.Listening());
  ExpectTheServiceToHoldNoStart("-u IBUS_ADDRESS XDG_CONFIG_HOME='" + (drive / "config").string() +
                               "' XMODIFIERS='@im=fcitx' DBUS_SESSION_BUS_ADDRESS='unix:path=" + bus.Path().string() +
                               "' VETRA_TRACE=1");
  EXPECT_NE(vetra::testing::ReadWholeFile(output).find("session bus"), std::string::npos) << vetra::testing::ReadWholeFile(output);
  // The program asked once whether the bus answers; nothing of it went to the bus afterwards.
  EXPECT_EQ(bus.Connections(), 1);
}

// Where the program waits for the desktop's input-method daemon to start, nothing goes to the
// session bus: neither SDL nor the watch for the daemon asks it anything.
TEST_P(SilentDesktopService, ASessionBusThatNeverAnswersHoldsNoProgramWaitingForTheInputMethod)
{
  const vetra::testing::SilentServer bus(drive / "bus");
  ASSERT_TRUE(bus.Listening());
  ExpectTheServiceToHoldNoStart("-u IBUS_ADDRESS -u XMODIFIERS -u SDL_IM_MODULE XDG_CONFIG_HOME='" + (drive / "config").string() +
                               "' DBUS_SESSION_BUS_ADDRESS='unix:path=" + bus.Path().string() + "'");
  EXPECT_EQ(bus.Connections(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, SilentDesktopService,
                         ::testing::Values(ProgramCase{"Lumbrel", "Lumbrel", "", "^Lumbrel$"},
                                           ProgramCase{"Viewer", "Viewer.exe", "c:\\Vetra\\TempE\\Blank.html", "Viewer$"},
                                           ProgramCase{"Tolvex", "Tolvex.exe", "", "."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumbrel
