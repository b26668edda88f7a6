// On screen (SDL under Xvfb): the page viewer started on a page of pictures, looked at through a
// session script's screenshots as the animation plays in real time.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/image/tests/picture_writers.h"
#include "platform/base/testing/temp_drive.h"

namespace halvor {
namespace {

namespace fs = std::filesystem;
using vetra::image::testing::Rgba;

// The colours of a PNG, 0xRRGGBB row by row, and its width; empty when it cannot be read.
std::vector<std::uint32_t> ReadPng(const fs::path& path, int& width)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  std::vector<std::uint32_t> pixels;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) pixels.push_back((rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2]);
  return pixels;
}

TEST(PicturesOnScreen, APagesPicturesShowAndItsAnimationPlays)
{
  ASSERT_NE(std::getenv("VETRA_TEST_ON_SCREEN"), nullptr) << "runs under scripts/on-screen";
  vetra::testing::TempDrive drive;
  const std::vector<std::uint8_t> palette = {255, 0, 0, 0, 0, 255, 0, 255, 0, 255, 255, 255};
  drive.WriteFile("Vetra/TempE/anim.gif",
                  vetra::image::testing::GifFile(40, 40, palette,
                                                 {vetra::image::testing::SolidGifImage(40, 40, 0, 20),
                                                  vetra::image::testing::SolidGifImage(40, 40, 1, 20)},
                                                 0));
  drive.WriteFile("Vetra/TempE/green.png", vetra::image::testing::PngFile(40, 40, [](int, int) { return Rgba{0, 255, 0}; }));
  drive.WriteFile("Vetra/TempE/page.html",
                  "<body leftmargin=0 topmargin=0><img src=\"anim.gif\"><img src=\"green.png\"></body>");
  // Shots closer together than a frame lasts: the six of them see both frames.
  std::string script = "wait 500\n";
  for (int i = 0; i < 6; ++i) script += "screenshot " + (drive / ("shot" + std::to_string(i) + ".png")).string() + "\nwait 130\n";
  script += "quit\n";
  drive.WriteFile("viewer.script", script);
  const std::string command = "VETRA_SCRIPT='" + (drive / "viewer.script").string() + "' '" VIEWER_PROGRAM
                              "' 'c:\\Vetra\\TempE\\page.html' >/dev/null 2>'" + (drive / "err.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << vetra::testing::ReadWholeFile(drive / "err.txt");

  bool sawRed = false;
  bool sawBlue = false;
  for (int i = 0; i < 6; ++i) {
    int width = 0;
    const auto pixels = ReadPng(drive / ("shot" + std::to_string(i) + ".png"), width);
    ASSERT_FALSE(pixels.empty()) << i;
    int red = 0, blue = 0, green = 0;
    for (const std::uint32_t p : pixels) {
      red += p == 0xFF0000 ? 1 : 0;
      blue += p == 0x0000FF ? 1 : 0;
      green += p == 0x00FF00 ? 1 : 0;
    }
    EXPECT_EQ(green, 40 * 40) << i;  // the still picture, whole
    EXPECT_TRUE(red + blue == 40 * 40 && (red == 0 || blue == 0)) << i << ": " << red << " red, " << blue << " blue";
    sawRed = sawRed || red > 0;
    sawBlue = sawBlue || blue > 0;
  }
  EXPECT_TRUE(sawRed);
  EXPECT_TRUE(sawBlue);
}

}  // namespace
}  // namespace halvor
