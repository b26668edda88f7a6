// GIF reading and writing of the image family, over the shared GIF codec: the last image of a
// file is the picture; the writer makes GIF87a, one 8-bit image with a 256-entry global colour
// table.

#include <algorithm>
#include <cstring>

#include "common/image/gif_codec.h"
#include "programs/printlayout/image_file_bytes.h"
#include "programs/printlayout/image_impl.h"
#include "programs/printlayout/image_messages.h"

namespace tolvex {

int CImageGIF::Decode(const std::uint8_t* data, std::size_t size)
{
  const auto file = vetra::image::ReadGif({data, size}, kMaxImagePixels);
  if (!file) return 0;
  // The last image read wins; a transparent index, once a file has set one, holds for the images
  // after it.
  int transparent = -1;
  for (const vetra::image::GifFrame& frame : file->frames)
    if (frame.transparent >= 0) transparent = frame.transparent;
  const vetra::image::GifFrame& image = file->frames.back();
  const int width = image.width;
  const int height = image.height;
  if (!Create(width, height, 8, kColorIndexed)) return 0;
  // Palette: the file's table; with transparency always 256 entries, the transparent one
  // black, those beyond the table white, and entry 255 white when the table has no white.
  const std::vector<std::uint8_t>& table = *image.palette;
  const int tableEntries = static_cast<int>(table.size() / 3);
  const int entries = transparent >= 0 ? 256 : std::max(tableEntries, 1);
  std::vector<win::BYTE> rgb(static_cast<std::size_t>(entries) * 3, 0);
  bool hasWhite = false;
  for (int i = 0; i < entries; ++i) {
    win::BYTE* e = &rgb[static_cast<std::size_t>(i) * 3];
    if (i < tableEntries) std::memcpy(e, &table[static_cast<std::size_t>(i) * 3], 3);
    else if (transparent >= 0) std::memset(e, 255, 3);
    if (i < tableEntries && e[0] == 255 && e[1] == 255 && e[2] == 255) hasWhite = true;
  }
  if (transparent >= 0) {
    std::memset(&rgb[static_cast<std::size_t>(transparent) * 3], 0, 3);
    if (!hasWhite) std::memset(&rgb[255 * 3], 255, 3);
  }
  {
    std::vector<win::BYTE> r(static_cast<std::size_t>(entries)), g(r.size()), b(r.size());
    for (int i = 0; i < entries; ++i) {
      r[static_cast<std::size_t>(i)] = rgb[static_cast<std::size_t>(i) * 3];
      g[static_cast<std::size_t>(i)] = rgb[static_cast<std::size_t>(i) * 3 + 1];
      b[static_cast<std::size_t>(i)] = rgb[static_cast<std::size_t>(i) * 3 + 2];
    }
    SetPalette(entries, r.data(), g.data(), b.data());
  }
  m_transparentIndex = transparent;
  for (int y = 0; y < height; ++y)
    std::memcpy(RowFromTop(y), image.indices.data() + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width));
  return 1;
}

int CImageGIF::Read(const std::string& path)
{
  SetPath(path);
  const auto bytes = ReadFileBytes(m_path);
  if (!bytes) return 0;
  return Decode(bytes->data(), bytes->size());
}

int CImageGIF::Write(const std::string& path)
{
  if (!IsValid()) return 0;
  SetPath(path);
  if (m_bitsPerPixel > 8) {
    ShowImageMessage("GIF Images must be 8 bit or less");
    return 0;
  }
  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '7', 'a'};
  const auto put16 = [&](int v) { out.push_back(static_cast<std::uint8_t>(v)); out.push_back(static_cast<std::uint8_t>(v >> 8)); };
  put16(m_width);
  put16(m_height);
  out.insert(out.end(), {0xE7, 0, 0});
  for (int i = 0; i < 256; ++i) {
    const win::RGBQUAD q = PaletteColor(i);
    out.insert(out.end(), {q.rgbRed, q.rgbGreen, q.rgbBlue});
  }
  out.push_back(',');
  put16(0);
  put16(0);
  put16(m_width);
  put16(m_height);
  out.push_back(0);
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(m_width) * m_height);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) pixels.push_back(static_cast<std::uint8_t>(GetPixelIndex(x, m_height - 1 - y)));
  vetra::image::EncodeGifLzw(pixels, out);
  out.push_back(';');
  PictureOutputFile file(m_path);
  if (!file.Get()) {
    ShowImageMessage("Can't open GIF for writing");
    return 0;
  }
  if (!file.Write(out.data(), out.size()) || !file.Commit()) {
    ShowImageMessage("Write Error in GIF file");
    return 0;
  }
  return 1;
}

}  // namespace tolvex
