#include <gtest/gtest.h>

#include <jpeglib.h>
#include <zlib.h>

#include <cstdlib>

#include <cstdint>
#include <string>
#include <vector>

#include "common/image/gif_codec.h"
#include "common/image/jpeg_codec.h"
#include "common/image/png_codec.h"
#include "common/image/tests/picture_writers.h"

namespace vetra::image {
namespace {

using testing::GifImage;
using testing::Rgba;

constexpr std::int64_t kBound = 1 << 20;

std::span<const std::uint8_t> Bytes(const std::string& text)
{
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

const std::vector<std::uint8_t> kFourColours = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};

TEST(GifReader, ReadsEveryFrameWithItsTimingPlaceAndTransparency)
{
  GifImage second = testing::SolidGifImage(2, 3, 1, 7);
  second.left = 1;
  second.top = 2;
  second.transparent = 3;
  second.disposal = 2;
  GifImage third;
  third.width = 3;
  third.height = 10;
  third.interlaced = true;
  for (int y = 0; y < 10; ++y) third.indices.insert(third.indices.end(), 3, static_cast<std::uint8_t>(y % 4));
  const auto file = ReadGif(Bytes(testing::GifFile(4, 12, kFourColours, {testing::SolidGifImage(4, 12, 2, 10), second, third}, 0)), kBound);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->screenWidth, 4);
  EXPECT_EQ(file->screenHeight, 12);
  EXPECT_EQ(file->repeats, 0);
  ASSERT_EQ(file->frames.size(), 3u);
  EXPECT_EQ(file->frames[0].delayCentiseconds, 10);
  EXPECT_EQ(file->frames[0].transparent, -1);
  const GifFrame& f = file->frames[1];
  EXPECT_EQ((std::vector<int>{f.left, f.top, f.width, f.height, f.delayCentiseconds, f.transparent}),
            (std::vector<int>{1, 2, 2, 3, 7, 3}));
  EXPECT_EQ(f.disposal, GifDisposal::background);
  EXPECT_EQ(f.indices, std::vector<std::uint8_t>(6, 1));
  EXPECT_EQ(file->frames[2].indices, third.indices);  // the interlaced rows back in their places
  for (const GifFrame& frame : file->frames) {
    EXPECT_TRUE(frame.complete);
    EXPECT_EQ(*frame.palette, kFourColours);
  }
  // Without the looping extension an animation plays once.
  EXPECT_FALSE(ReadGif(Bytes(testing::GifFile(1, 1, kFourColours, {testing::SolidGifImage(1, 1, 0)})), kBound)->repeats);
}

// A hostile or damaged file gives no picture, or the frames that were whole before the damage,
// and never makes the reader hold more than its bound.
TEST(GifReader, DamagedAndHostileFilesStopWithinTheBound)
{
  const std::string whole = testing::GifFile(64, 64, kFourColours, {testing::SolidGifImage(64, 64, 1), testing::SolidGifImage(64, 64, 2)});
  // Header, table, then each image after its graphic control extension.
  constexpr std::size_t kFirstDescriptor = 13 + 12 + 8;
  const std::size_t secondImage = testing::GifFile(64, 64, kFourColours, {testing::SolidGifImage(64, 64, 1)}).size() - 1;
  std::string huge = testing::GifFile(4, 4, kFourColours, {testing::SolidGifImage(4, 4, 1)});
  // The image descriptor says 65535 by 65535 over a few bytes of data.
  for (std::size_t i = 5; i <= 8; ++i) huge[kFirstDescriptor + i] = '\xFF';
  std::string badCode = testing::GifFile(8, 8, kFourColours, {testing::SolidGifImage(8, 8, 1)});
  // The first code after the clear code names an entry the table does not have yet.
  badCode[kFirstDescriptor + 12] = '\xFF';
  // Endless tiny images after one real one.
  const std::string one = testing::GifFile(1, 1, kFourColours, {testing::SolidGifImage(1, 1, 1)});
  std::string tiny = one.substr(0, kFirstDescriptor - 8);
  for (int i = 0; i < 20000; ++i) tiny += one.substr(kFirstDescriptor - 8, one.size() - 1 - (kFirstDescriptor - 8));
  tiny += ';';

  const struct {
    const char* name;
    std::string bytes;
    std::size_t frames;  // 0: no picture
    bool lastComplete;
  } cases[] = {
      {"whole", whole, 2, true},
      {"cut in the second image's data", whole.substr(0, whole.size() - 20), 2, false},
      {"cut before the second image", whole.substr(0, secondImage), 1, true},
      {"cut in the first image's data", whole.substr(0, kFirstDescriptor + 10 + 30), 1, false},
      {"cut in the colour table", whole.substr(0, 20), 0, false},
      {"no GIF", "GIF7" + whole.substr(4), 0, false},
      {"65535 by 65535", huge, 0, false},
      {"a code not in the table", badCode, 1, false},
      {"tens of thousands of images", tiny, kBound / (1 + 64), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = ReadGif(Bytes(c.bytes), kBound);
    ASSERT_EQ(file.has_value(), c.frames > 0);
    if (!file) continue;
    EXPECT_EQ(file->frames.size(), c.frames);
    EXPECT_EQ(file->frames.back().complete, c.lastComplete);
  }
}

TEST(PngReader, GivesRgbaAndRefusesWhatIsCutOrTooLarge)
{
  const std::string png = testing::PngFile(5, 3, [](int x, int y) { return Rgba{static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7, static_cast<std::uint8_t>(x == 0 ? 0 : 255)}; });
  const auto read = DecodePngRgba(Bytes(png), kBound);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->width, 5);
  EXPECT_EQ(read->height, 3);
  const std::size_t at = (2 * 5 + 4) * 4;  // pixel (4, 2)
  EXPECT_EQ((std::vector<int>{read->rgba[at], read->rgba[at + 1], read->rgba[at + 2], read->rgba[at + 3]}),
            (std::vector<int>{200, 200, 7, 255}));
  EXPECT_EQ(read->rgba[3], 0);  // pixel (0, 0) is see-through

  // A header that claims 100000 by 100000, with a right checksum.
  std::string huge = png.substr(0, 33);
  for (int i = 0; i < 2; ++i) {
    const std::uint32_t side = 100000;
    for (int b = 0; b < 4; ++b) huge[16 + i * 4 + b] = static_cast<char>(side >> (24 - 8 * b));
  }
  const std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);
  for (int b = 0; b < 4; ++b) huge[29 + b] = static_cast<char>(crc >> (24 - 8 * b));
  huge += png.substr(33);
  EXPECT_FALSE(DecodePngRgba(Bytes(huge), kBound).has_value());
  EXPECT_FALSE(DecodePngRgba(Bytes(png.substr(0, png.size() - 20)), kBound).has_value());
  EXPECT_FALSE(DecodePngRgba(Bytes(png.substr(0, 40)), kBound).has_value());
  EXPECT_FALSE(DecodePngRgba(Bytes(png), 14).has_value());  // 15 pixels over a bound of 14
}

TEST(JpegReader, DecodesFromMemoryAndRefusesWhatIsCutOrTooLarge)
{
  const std::string jpeg = testing::JpegFile(16, 8, [](int x, int) { return x < 8 ? Rgba{255, 0, 0} : Rgba{0, 0, 255}; });
  const auto read = DecodeJpegRgb(Bytes(jpeg), kBound);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->width, 16);
  EXPECT_EQ(read->height, 8);
  EXPECT_GT(read->pixels[0], 200);   // red at the left
  EXPECT_GT(read->pixels[15 * 3 + 2], 200);  // blue at the right
  EXPECT_FALSE(DecodeJpegRgb(Bytes(jpeg), 127).has_value());
  EXPECT_FALSE(DecodeJpegRgb(Bytes(jpeg.substr(0, jpeg.size() - 40)), kBound).has_value());
  EXPECT_FALSE(DecodeJpegRgb(Bytes(jpeg.substr(0, 100)), kBound).has_value());
  EXPECT_FALSE(DecodeJpegRgb(Bytes("not a picture"), kBound).has_value());
}

// A progressive JPEG of 16 by 16 whose last scan comes `extraScans` more times.
std::string ProgressiveJpeg(int extraScans)
{
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = 16;
  info.image_height = 16;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(16 * 3, 128);
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string file(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  const std::size_t lastScan = file.rfind("\xFF\xDA");
  const std::size_t end = file.size() - 2;  // the end marker
  const std::string scan = file.substr(lastScan, end - lastScan);
  std::string out = file.substr(0, end);
  for (int i = 0; i < extraScans; ++i) out += scan;
  return out + file.substr(end);
}

// Each scan of a progressive file is a pass over the whole picture: a file of endless scans is
// stopped, however small its picture.
TEST(JpegReader, AProgressiveFileOfEndlessScansIsNoPicture)
{
  EXPECT_TRUE(DecodeJpegRgb(Bytes(ProgressiveJpeg(0)), kBound).has_value());
  EXPECT_TRUE(DecodeJpegRgb(Bytes(ProgressiveJpeg(100)), kBound).has_value());
  EXPECT_FALSE(DecodeJpegRgb(Bytes(ProgressiveJpeg(1100)), kBound).has_value());
}

}  // namespace
}  // namespace vetra::image
