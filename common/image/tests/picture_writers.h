#pragma once
// Picture files that tests write for themselves: PNG through libpng, JPEG through libjpeg and
// GIF through our own LZW coder, each as the bytes of a whole file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vetra::image::testing {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// The colour of pixel (x, y).
using PixelColour = std::function<Rgba(int x, int y)>;

std::string PngFile(int width, int height, const PixelColour& colour);
// A 24-bit bottom-up BMP file.
std::string BmpFile(int width, int height, const PixelColour& colour);
std::string JpegFile(int width, int height, const PixelColour& colour, int quality = 95);
// A 24-bit BMP file of one colour.
std::string SolidBmpFile(int width, int height, Rgba colour);

struct GifImage {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> indices;  // rows top-down
  int delayCentiseconds = 0;
  int transparent = -1;
  int disposal = 0;  // 1 keep, 2 background, 3 previous
  bool interlaced = false;
};

// A GIF89a of a logical screen with one global colour table (red, green, blue triples, a power
// of two entries from 2 to 256) and its images in order; `repeats` writes the looping extension.
std::string GifFile(int width, int height, const std::vector<std::uint8_t>& palette,
                    const std::vector<GifImage>& images, std::optional<int> repeats = std::nullopt);

// A GIF image of one index over the whole of `width` by `height`.
GifImage SolidGifImage(int width, int height, std::uint8_t index, int delayCentiseconds = 0);

}  // namespace vetra::image::testing
