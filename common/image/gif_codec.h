#pragma once
// GIF files: our own reader (LZW code sizes 2 to 9, codes up to 12 bits, interlaced rows, local
// and global colour tables, the graphic control and looping extensions) and the LZW coder of the
// writer. The print layout reads the last image of a file; the page viewer every image, as the
// frames of an animation.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vetra::image {

// How a frame leaves the screen before the next one is drawn (the graphic control extension).
enum class GifDisposal { keep, background, previous };

struct GifFrame {
  int left = 0;  // place and size on the logical screen
  int top = 0;
  int width = 0;
  int height = 0;
  // Red, green, blue triples: the frame's own table or the file's global one (shared, never null).
  std::shared_ptr<const std::vector<std::uint8_t>> palette;
  std::vector<std::uint8_t> indices;  // width * height, rows top-down (interlacing undone)
  int transparent = -1;               // the index that shows what is behind, -1 for none
  int delayCentiseconds = 0;
  GifDisposal disposal = GifDisposal::keep;
  // False when the file ended, or its codes broke, before every pixel of the frame was given:
  // the pixels not given are 0.
  bool complete = true;
};

struct GifFile {
  int screenWidth = 0;
  int screenHeight = 0;
  // Times an animation plays after the first: from the looping extension, 0 for ever; without it
  // the animation plays once.
  std::optional<int> repeats;
  std::vector<GifFrame> frames;  // at least one
};

// Reads the images of a GIF file in order, up to the first one that is damaged past reading (its
// size, code size or table), a block of a kind GIF does not know, or an image whose pixels would
// take the images read so far past `maxPixels` together (each image counts some pixels more for
// what it holds besides its pixels, so a file of endless tiny images stops too). Nothing when the file is no GIF or holds
// no image that could be read.
std::optional<GifFile> ReadGif(std::span<const std::uint8_t> bytes, std::int64_t maxPixels);

// The LZW data of 8-bit pixels (initial code size 8), as data sub-blocks with their terminator.
void EncodeGifLzw(std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& out);

}  // namespace vetra::image
