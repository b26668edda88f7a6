/*
 * Builds whole picture files as strings for tests: PNG through libpng with a write callback, BMP
 * and GIF byte by byte, and JPEG through EncodeJpeg into a memory stream. PngFile, BmpFile and
 * JpegFile ask the PixelColour callback for each pixel, while GifFile takes palette indices from
 * GifImage values. SolidBmpFile and SolidGifImage fill one value everywhere. A PNG or JPEG write
 * that fails throws runtime_error instead of returning part of a file.
 */
#include "common/image/tests/picture_writers.h"

#include <cstdio>
#include <stdexcept>

#include <png.h>

#include "common/image/gif_codec.h"
#include "common/image/jpeg_codec.h"

namespace vetra::image::testing {
namespace {

// libpng's write callback: the io pointer set in PngFile is the output string, so each piece
// libpng emits is appended in order.
void Append(png_structp png, png_bytep data, png_size_t size)
{
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

// Writes the low 16 bits, low byte first, which is the byte order of GIF's two-byte fields.
void Put16(std::string& out, int value)
{
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

std::string PngFile(int width, int height, const PixelColour& colour)
{
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
  // libpng reports an error by jumping back here, and the struct is destroyed before the exception
  // leaves.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not write the test picture");
  }
  png_set_write_fn(png, &out, Append, nullptr);
  // Eight bits a channel with alpha, so each row is width * 4 bytes, the size of `row`.
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba c = colour(x, y);
      std::uint8_t* p = &row[static_cast<std::size_t>(x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string BmpFile(int width, int height, const PixelColour& colour)
{
  // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up to 16.
  const int stride = (width * 3 + 3) / 4 * 4;
  const auto put32 = [](std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string out = "BM";
  // The header written here is 54 bytes long, so the file size is 54 plus stride * height.
  put32(out, static_cast<std::uint32_t>(54 + stride * height));
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(width));
  // A positive height makes the rows bottom-up, so the loop below starts at the last row.
  put32(out, static_cast<std::uint32_t>(height));
  out += std::string("\x01\x00\x18\x00", 4);  // one plane, 24 bits
  for (int i = 0; i < 6; ++i) put32(out, 0);
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const Rgba c = colour(x, y);
      // Blue, green, red in that order; alpha is dropped.
      row += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r)};
    }
    row.resize(static_cast<std::size_t>(stride), '\0');
    out += row;
  }
  return out;
}

std::string JpegFile(int width, int height, const PixelColour& colour, int quality)
{
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba c = colour(x, y);
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  const bool written = EncodeJpeg(file, {width, height, rgb.data(), quality});
  // open_memstream fills `buffer` and `size` on flush or close, so the stream is closed before
  // they are read, and the buffer is freed before any throw.
  std::fclose(file);
  std::string out(buffer, size);
  std::free(buffer);
  if (!written) throw std::runtime_error("libjpeg could not write the test picture");
  return out;
}

std::string GifFile(int width, int height, const std::vector<std::uint8_t>& palette,
                    const std::vector<GifImage>& images, std::optional<int> repeats)
{
  // The smallest power-of-two table that holds the palette: 12 bytes (four colours) gives 2 << 1 =
  // 4 entries, so sizeBits is 1.
  int sizeBits = 0;
  while ((2u << sizeBits) * 3 < palette.size()) ++sizeBits;
  std::string out = "GIF89a";
  Put16(out, width);
  Put16(out, height);
  out += static_cast<char>(0x80 | 0x70 | sizeBits);
  out += '\0';
  out += '\0';
  std::string table(palette.begin(), palette.end());
  // Missing entries are filled with black up to the power of two.
  table.resize((2u << sizeBits) * 3, '\0');
  out += table;
  if (repeats) {
    out += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
    Put16(out, *repeats);
    out += '\0';
  }
  for (const GifImage& image : images) {
    out += "\x21\xF9\x04";
    // Disposal sits two bits up, and the low bit tells that a transparent index follows.
    out += static_cast<char>((image.disposal << 2) | (image.transparent >= 0 ? 1 : 0));
    Put16(out, image.delayCentiseconds);
    out += static_cast<char>(image.transparent >= 0 ? image.transparent : 0);
    out += '\0';
    out += ',';
    Put16(out, image.left);
    Put16(out, image.top);
    Put16(out, image.width);
    Put16(out, image.height);
    out += static_cast<char>(image.interlaced ? 0x40 : 0);
    std::vector<std::uint8_t> rows = image.indices;
    // Rows go in four passes: for height 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    if (image.interlaced) {
      rows.clear();
      for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = start; y < image.height; y += step)
          rows.insert(rows.end(), image.indices.begin() + static_cast<std::ptrdiff_t>(y) * image.width,
                      image.indices.begin() + static_cast<std::ptrdiff_t>(y + 1) * image.width);
    }
    std::vector<std::uint8_t> data;
    EncodeGifLzw(rows, data);
    out.append(data.begin(), data.end());
  }
  // The single trailing ';' ends the file.
  out += ';';
  return out;
}

std::string SolidBmpFile(int width, int height, Rgba colour)
{
  return BmpFile(width, height, [colour](int, int) { return colour; });
}

GifImage SolidGifImage(int width, int height, std::uint8_t index, int delayCentiseconds)
{
  GifImage image;
  image.width = width;
  image.height = height;
  image.indices.assign(static_cast<std::size_t>(width) * height, index);
  image.delayCentiseconds = delayCentiseconds;
  return image;
}

}  // namespace vetra::image::testing
