/*
 * Decodes the bytes of a page picture into frames of 32-bit pixels. Decode picks a reader by the
 * file's first bytes, and each reader checks the file's stated size against maxPixels before it
 * allocates anything. AddFrame charges each frame's area, twice when the frame needs a mask, plus
 * a fixed overhead, and it refuses a frame once the total would pass the bound. GIF frames are
 * composed on a GifScreen, which carries forward what earlier frames leave according to each
 * frame's disposal. FrameAt maps elapsed time onto the frames' delays and repeat count, and Draw
 * stretches one frame into a device context.
 */
#include "platform/web/images/page_picture.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "common/image/gif_codec.h"
#include "common/image/jpeg_codec.h"
#include "common/image/png_codec.h"
#include "platform/gdi/dib_format.h"

namespace vetra::web {
namespace {

// Views the same bytes as unsigned for the codecs; nothing is copied, so the text must outlive the
// span.
std::span<const std::uint8_t> BytesOf(std::string_view text)
{
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A text shorter than the magic compares as a whole and so never matches.
bool StartsWith(std::string_view bytes, std::string_view magic)
{
  return bytes.substr(0, magic.size()) == magic;
}

// What a frame holds besides its pixels (its place in the list, its bitmaps' records), in pixels.
constexpr std::int64_t kFrameOverheadPixels = 32;

// Widened before multiplying, so large sides cannot overflow int.
std::int64_t Area(const gdi::Bitmap32& bitmap)
{
  return static_cast<std::int64_t>(bitmap.Width()) * bitmap.Height();
}

// What a GIF frame leaves on the screen for the frames after it.
struct GifScreen {
  int width = 0;
  int height = 0;
  gdi::Bitmap32 pixels;
  std::vector<bool> seeThrough;  // nothing drawn there yet, or cleared again

  // Copies the frame's colours onto the screen, clipped on every side, so a frame placed partly
  // off the screen draws only the part inside it.
  void Draw(const image::GifFrame& frame)
  {
    const std::vector<std::uint8_t>& palette = *frame.palette;
    for (int y = std::max(frame.top, 0); y < std::min(frame.top + frame.height, height); ++y) {
      for (int x = std::max(frame.left, 0); x < std::min(frame.left + frame.width, width); ++x) {
        const int index = frame.indices[static_cast<std::size_t>(y - frame.top) * frame.width + (x - frame.left)];
        // A transparent index leaves whatever earlier frames drew there, including its see-through
        // mark.
        if (index == frame.transparent) continue;
        const std::size_t at = static_cast<std::size_t>(index) * 3;
        // An index past the table is black, as the table's missing entries read.
        const gdi::Pixel colour = at + 2 < palette.size() ? gdi::MakePixel(palette[at], palette[at + 1], palette[at + 2]) : 0;
        pixels.At(x, y) = colour;
        seeThrough[static_cast<std::size_t>(y) * width + x] = false;
      }
    }
  }
  // Disposal to background: the frame's rectangle, clipped in the same way, goes back to black and
  // see-through, as before anything was drawn.
  void Clear(const image::GifFrame& frame)
  {
    for (int y = std::max(frame.top, 0); y < std::min(frame.top + frame.height, height); ++y)
      for (int x = std::max(frame.left, 0); x < std::min(frame.left + frame.width, width); ++x) {
        pixels.At(x, y) = 0;
        seeThrough[static_cast<std::size_t>(y) * width + x] = true;
      }
  }
};

}  // namespace

// The file kind is chosen by its magic bytes alone; bytes of any other kind are no picture,
// whatever the address says.
std::unique_ptr<PagePicture> PagePicture::Decode(std::string_view bytes, std::int64_t maxPixels)
{
  if (StartsWith(bytes, "BM")) return FromBmp(bytes, maxPixels);
  if (StartsWith(bytes, "GIF8")) return FromGif(bytes, maxPixels);
  if (StartsWith(bytes, "\xFF\xD8")) return FromJpeg(bytes, maxPixels);
  if (StartsWith(bytes, "\x89PNG")) return FromPng(bytes, maxPixels);
  return nullptr;
}

bool PagePicture::AddFrame(gdi::Bitmap32 pixels, const std::vector<bool>& seeThrough, int delayMs, std::int64_t maxPixels)
{
  const bool anySeeThrough = std::find(seeThrough.begin(), seeThrough.end(), true) != seeThrough.end();
  // A frame with any see-through pixel also holds a mask of the same size, so it costs twice its
  // area. For example, a 10 by 10 frame with a transparent half costs 200 + 32 = 232.
  const std::int64_t cost = Area(pixels) * (anySeeThrough ? 2 : 1) + kFrameOverheadPixels;
  // The check comes before m_pixels grows, so a refused frame leaves the count unchanged.
  if (m_pixels + cost > maxPixels) return false;
  m_pixels += cost;
  Frame frame;
  if (anySeeThrough) {
    frame.mask.Reset(pixels.Width(), pixels.Height(), 0);
    auto maskPixels = frame.mask.Pixels();
    auto colours = pixels.Pixels();
    for (std::size_t i = 0; i < seeThrough.size(); ++i) {
      if (!seeThrough[i]) continue;
      // Here the mask is white and the colour black. Draw's SRCAND keeps the background at these
      // pixels, and SRCPAINT then ORs in black, which changes nothing.
      maskPixels[i] = 0xFFFFFF;
      colours[i] = 0;
    }
  }
  frame.colour = std::move(pixels);
  // Delays under kMinFrameDelayMs, zero included, are raised to it, so a round of two or more
  // frames is never zero long.
  frame.delayMs = std::max(delayMs, kMinFrameDelayMs);
  m_frames.push_back(std::move(frame));
  return true;
}

std::unique_ptr<PagePicture> PagePicture::FromBmp(std::string_view bytes, std::int64_t maxPixels)
{
  constexpr std::size_t kFileHeader = 14;
  // The file header and the smallest info header must both be present before any field is read.
  // The offset of the pixel bits sits at byte 10.
  if (bytes.size() < kFileHeader + 12) return nullptr;
  std::uint32_t bitsOffset = 0;
  std::memcpy(&bitsOffset, bytes.data() + 10, sizeof bitsOffset);  // little-endian, as the file
  const auto layout = gdi::ReadDibLayout(bytes.data() + kFileHeader, bytes.size() - kFileHeader, win::DIB_RGB_COLORS, {});
  // Sides of no size, or an area past maxPixels, are refused before any bitmap is made.
  if (!layout || layout->width <= 0 || layout->height <= 0 ||
      static_cast<std::int64_t>(layout->width) * layout->height > maxPixels)
    return nullptr;
  // The bits must start after the headers and colour table, and a whole image's bytes must fit
  // before the file ends. The subtraction is done only after bitsOffset is known not to pass the
  // file's size.
  if (bitsOffset < kFileHeader + layout->headerBytes + layout->tableBytes || bitsOffset > bytes.size() ||
      bytes.size() - bitsOffset < gdi::DibImageBytes(*layout))
    return nullptr;  // a cut-off file draws nothing rather than reading past its end
  gdi::Bitmap32 pixels(layout->width, layout->height);
  const auto* bits = reinterpret_cast<const std::uint8_t*>(bytes.data() + bitsOffset);
  for (int y = 0; y < layout->height; ++y) gdi::DecodeRow(*layout, bits, y, 0, layout->width, pixels.Row(y).data());
  auto picture = std::unique_ptr<PagePicture>(new PagePicture);
  picture->m_width = layout->width;
  picture->m_height = layout->height;
  // This gives one frame with no see-through pixels and no delay. If AddFrame refuses it, the
  // whole file is no picture.
  if (!picture->AddFrame(std::move(pixels), {}, 0, maxPixels)) return nullptr;
  return picture;
}

std::unique_ptr<PagePicture> PagePicture::FromGif(std::string_view bytes, std::int64_t maxPixels)
{
  // A first frame that is not whole means no picture at all; a damaged later frame only ends the
  // animation.
  const auto file = image::ReadGif(BytesOf(bytes), maxPixels);
  if (!file || !file->frames.front().complete) return nullptr;
  GifScreen screen;
  screen.width = file->screenWidth;
  screen.height = file->screenHeight;
  // For example, a screen of 0 by 0 with 10 by 10 frames at (0,0) and (5,5) becomes 15 by 15.
  if (screen.width <= 0 || screen.height <= 0) {
    // A screen of no size: the frames' own extent.
    for (const image::GifFrame& frame : file->frames) {
      screen.width = std::max(screen.width, frame.left + frame.width);
      screen.height = std::max(screen.height, frame.top + frame.height);
    }
  }
  // The screen's area is checked before its bitmap and mask are allocated.
  if (static_cast<std::int64_t>(screen.width) * screen.height > maxPixels) return nullptr;
  screen.pixels.Reset(screen.width, screen.height, 0);
  // The screen starts fully see-through, so pixels that no frame draws show what is behind the
  // picture.
  screen.seeThrough.assign(static_cast<std::size_t>(screen.width) * screen.height, true);
  auto picture = std::unique_ptr<PagePicture>(new PagePicture);
  picture->m_width = screen.width;
  picture->m_height = screen.height;
  picture->m_repeats = file->repeats;
  for (const image::GifFrame& frame : file->frames) {
    // A damaged frame ends the animation; the frames before it still play.
    if (!frame.complete) break;
    // Disposal to previous: the whole screen is saved before drawing and restored after the frame
    // is added, so the next frame starts from the screen as it was before this one.
    std::optional<GifScreen> before;
    if (frame.disposal == image::GifDisposal::previous) before = screen;
    screen.Draw(frame);
    // Each frame copies the whole screen, so every frame costs the screen's area; once the bound
    // is reached, the frames added so far are kept. Delays are stored in hundredths of a second,
    // so 10 becomes 100 ms.
    if (!picture->AddFrame(screen.pixels, screen.seeThrough, frame.delayCentiseconds * 10, maxPixels)) break;
    // Clearing comes after the frame is added, so this frame shows with its own pixels and only
    // the next frame starts from the cleared rectangle.
    if (frame.disposal == image::GifDisposal::background) screen.Clear(frame);
    if (before) screen = std::move(*before);
  }
  // This list is empty only when even the first frame passed the bound.
  if (picture->m_frames.empty()) return nullptr;
  return picture;
}

std::unique_ptr<PagePicture> PagePicture::FromJpeg(std::string_view bytes, std::int64_t maxPixels)
{
  // The decoded pixels are read three bytes at a time, in the same order as the bitmap's pixels.
  const auto decoded = image::DecodeJpegRgb(BytesOf(bytes), static_cast<std::uint64_t>(maxPixels));
  if (!decoded || decoded->width <= 0 || decoded->height <= 0) return nullptr;
  gdi::Bitmap32 pixels(decoded->width, decoded->height);
  auto out = pixels.Pixels();
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = gdi::MakePixel(decoded->pixels[i * 3], decoded->pixels[i * 3 + 1], decoded->pixels[i * 3 + 2]);
  auto picture = std::unique_ptr<PagePicture>(new PagePicture);
  picture->m_width = decoded->width;
  picture->m_height = decoded->height;
  if (!picture->AddFrame(std::move(pixels), {}, 0, maxPixels)) return nullptr;
  return picture;
}

std::unique_ptr<PagePicture> PagePicture::FromPng(std::string_view bytes, std::int64_t maxPixels)
{
  const auto decoded = image::DecodePngRgba(BytesOf(bytes), maxPixels);
  if (!decoded) return nullptr;
  gdi::Bitmap32 pixels(decoded->width, decoded->height);
  auto out = pixels.Pixels();
  // Partly see-through pixels show or not by half their opacity: the page's picture has no
  // shades of see-through.
  std::vector<bool> seeThrough(out.size());
  // For example, alpha 127 is see-through and alpha 128 shows.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint8_t* p = &decoded->rgba[i * 4];
    out[i] = gdi::MakePixel(p[0], p[1], p[2]);
    seeThrough[i] = p[3] < 128;
  }
  auto picture = std::unique_ptr<PagePicture>(new PagePicture);
  picture->m_width = decoded->width;
  picture->m_height = decoded->height;
  if (!picture->AddFrame(std::move(pixels), seeThrough, 0, maxPixels)) return nullptr;
  return picture;
}

PagePicture::FrameTime PagePicture::FrameAt(std::uint64_t elapsedMs) const
{
  // A still picture always shows frame 0 and never changes.
  if (m_frames.size() <= 1) return {};
  std::uint64_t round = 0;
  for (const Frame& frame : m_frames) round += static_cast<std::uint64_t>(frame.delayMs);
  // A repeat count of 0 loops for ever, n plays n + 1 rounds, and none plays a single round.
  const bool forEver = m_repeats && *m_repeats == 0;
  const std::uint64_t rounds = m_repeats ? static_cast<std::uint64_t>(*m_repeats) + 1 : 1;
  // Past the last round the last frame stays. For example, frames of 100 + 100 ms with no repeat
  // at 250 ms: 250 / 200 = 1, which is at least 1 round, so frame 1 stays for good.
  if (!forEver && elapsedMs / round >= rounds) return {m_frames.size() - 1, std::nullopt};
  const bool lastRound = !forEver && elapsedMs / round + 1 == rounds;
  std::uint64_t into = elapsedMs % round;
  for (std::size_t i = 0; i < m_frames.size(); ++i) {
    const auto delay = static_cast<std::uint64_t>(m_frames[i].delayMs);
    if (into < delay) {
      // In the final round the last frame has no next change, because it stays.
      if (lastRound && i + 1 == m_frames.size()) return {i, std::nullopt};
      // For example, delays of 100 and 200 ms at 50 ms elapsed: 50 is less than 100, so this is
      // frame 0 with its next change 50 ms away.
      return {i, delay - into};
    }
    into -= delay;
  }
  return {m_frames.size() - 1, std::nullopt};
}

void PagePicture::Draw(win::CDC& dc, std::size_t frameIndex, int x, int y, int width, int height) const
{
  // Nothing is drawn for a picture with no frames or for a target of no size.
  if (m_frames.empty() || width <= 0 || height <= 0) return;
  // A frame index past the end draws the last frame.
  const Frame& frame = m_frames[std::min(frameIndex, m_frames.size() - 1)];
  win::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
  info.bmiHeader.biWidth = m_width;
  info.bmiHeader.biHeight = -m_height;  // rows top-down, as the frames hold them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = win::BI_RGB;
  // Without a mask, the frame replaces the pixels under it.
  if (frame.mask.Empty()) {
    dc.StretchDIBits(x, y, width, height, 0, 0, m_width, m_height, frame.colour.Pixels().data(), &info,
                     win::DIB_RGB_COLORS, win::SRCCOPY);
    return;
  }
  // What is behind is kept where the mask is white, then the picture's colours laid on the rest.
  dc.StretchDIBits(x, y, width, height, 0, 0, m_width, m_height, frame.mask.Pixels().data(), &info,
                   win::DIB_RGB_COLORS, win::SRCAND);
  dc.StretchDIBits(x, y, width, height, 0, 0, m_width, m_height, frame.colour.Pixels().data(), &info,
                   win::DIB_RGB_COLORS, win::SRCPAINT);
}

}  // namespace vetra::web
