// On screen (SDL under Xvfb): the page viewer on a frameset, whose border the user drags with the
// mouse; the frames follow the pointer while the button is down, and stay where it is let go.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/testing/temp_drive.h"

namespace halvor {
namespace {

namespace fs = std::filesystem;

// How many pixels of a PNG are pure red; -1 when it cannot be read.
long RedPixels(const fs::path& path)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return -1;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return -1;
  long red = 0;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) red += rgb[i] == 255 && rgb[i + 1] == 0 && rgb[i + 2] == 0 ? 1 : 0;
  return red;
}

TEST(FramesOnScreen, ABorderDraggedMovesTheFramesAsThePointerGoes)
{
  ASSERT_NE(std::getenv("VETRA_TEST_ON_SCREEN"), nullptr) << "runs under scripts/on-screen";
  vetra::testing::TempDrive drive;
  drive.WriteFile("Vetra/TempE/index.html", "<title>Frames</title><frameset cols=\"100,*\" border=6>"
                                            "<frame src=red.html><frame src=blue.html></frameset>");
  drive.WriteFile("Vetra/TempE/red.html", "<body bgcolor=red></body>");
  drive.WriteFile("Vetra/TempE/blue.html", "<body bgcolor=blue></body>");
  const auto shot = [&](const char* name) { return (drive / name).string(); };
  drive.WriteFile("viewer.script", "wait 1500\nscreenshot " + shot("before.png") +
                                       "\npress 103 300\nwait 100\nmove 200 300\nwait 100\nmove 303 300\nwait 300\n"
                                       "screenshot " + shot("during.png") + "\nrelease 303 300\nwait 300\nscreenshot " +
                                       shot("after.png") + "\nquit\n");
  const std::string command = "ASAN_OPTIONS=detect_leaks=0:halt_on_error=1 VETRA_SCRIPT='" + (drive / "viewer.script").string() +
                              "' '" VIEWER_PROGRAM "' 'c:\\Vetra\\TempE\\index.html' >/dev/null 2>'" +
                              (drive / "err.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << vetra::testing::ReadWholeFile(drive / "err.txt");

  const long before = RedPixels(drive / "before.png");
  const long during = RedPixels(drive / "during.png");
  const long after = RedPixels(drive / "after.png");
  ASSERT_GT(before, 0);
  // The left frame is 100 pixels wide, then 300: three times the red, give or take its rounding.
  EXPECT_GT(during, before * 5 / 2) << before << " " << during;
  EXPECT_EQ(after, during);
}

}  // namespace
}  // namespace halvor
