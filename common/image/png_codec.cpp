/*
 * Decodes a PNG held in memory into 8-bit red, green, blue and alpha through libpng. DecodePngRgba
 * checks the signature, creates the read and info structs that a PngReader owns, then runs
 * ReadHeader and ReadRows in that order. Each step arms its own setjmp, so a libpng error raised
 * through Fail makes whichever step was running return false. ReadBytes feeds libpng from the span
 * and raises an error when the data runs out.
 */
#include "common/image/png_codec.h"

#include <csetjmp>
#include <cstring>

#include <png.h>

namespace vetra::image {
namespace {

// libpng reports failures through a long jump back into the step that was running. Each step
// below arms it and holds no object with a destructor, so nothing is skipped by the jump.
struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
  // Frees both structs on every return from DecodePngRgba, including after a step has failed.
  ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  // Compares what is left with `count` rather than adding to `pos`, so the sum cannot wrap;
  // png_error does not return here, because it ends in Fail's jump.
  if (reader->bytes.size() - reader->pos < count) png_error(png, "file ends early");
  std::memcpy(out, reader->bytes.data() + reader->pos, count);
  reader->pos += count;
}

// Errors drop libpng's message and jump back into the armed step; Ignore discards warnings, so
// they never stop a read.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

// Reads the header and asks for every kind of PNG as 8-bit red, green, blue and alpha.
bool ReadHeader(PngReader& reader, png_uint_32& width, png_uint_32& height, std::int64_t maxPixels)
{
  if (setjmp(png_jmpbuf(reader.png))) return false;
  png_set_read_fn(reader.png, &reader, ReadBytes);
  png_read_info(reader.png, reader.info);
  width = png_get_image_width(reader.png, reader.info);
  height = png_get_image_height(reader.png, reader.info);
  // The pixel allowance is checked before any transform is set and before the picture is
  // allocated: for example 20000 by 20000 is 400,000,000 pixels and is refused under any smaller
  // `maxPixels`.
  if (width == 0 || height == 0 || static_cast<std::int64_t>(width) * height > maxPixels) return false;
  png_set_expand(reader.png);
  png_set_strip_16(reader.png);
  png_set_gray_to_rgb(reader.png);
  png_set_add_alpha(reader.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(reader.png);
  png_read_update_info(reader.png, reader.info);
  // The transforms should leave four bytes a pixel; any other row size is refused, because the
  // caller's row pointers are spaced exactly width * 4 bytes apart.
  return png_get_rowbytes(reader.png, reader.info) == static_cast<png_size_t>(width) * 4;
}

bool ReadRows(PngReader& reader, png_bytepp rows)
{
  if (setjmp(png_jmpbuf(reader.png))) return false;
  png_read_image(reader.png, rows);
  png_read_end(reader.png, nullptr);
  return true;
}

}  // namespace

std::optional<RgbaPicture> DecodePngRgba(std::span<const std::uint8_t> bytes, std::int64_t maxPixels)
{
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
  PngReader reader;
  reader.bytes = bytes;
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
  if (!reader.png) return std::nullopt;
  reader.info = png_create_info_struct(reader.png);
  if (!reader.info) return std::nullopt;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  if (!ReadHeader(reader, width, height, maxPixels)) return std::nullopt;
  RgbaPicture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  std::vector<png_bytep> rows(height);
  // Rows point into `picture.rgba` top-down; with interlace handling on, png_read_image fills them
  // over all passes.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = picture.rgba.data() + static_cast<std::size_t>(y) * width * 4;
  if (!ReadRows(reader, rows.data())) return std::nullopt;
  return picture;
}

}  // namespace vetra::image
