#pragma once
// One picture of a page, decoded from the bytes of a BMP, GIF, JPEG or PNG file (told apart by
// their first bytes, as a browser does, whatever the address or the server calls them): its
// frames as 32-bit pixels, see-through where the file says so, and the time each frame shows.
// A picture that is damaged, cut short or larger than it may be is no picture.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gdi/bitmap32.h"
#include "platform/gdi/cdc.h"

namespace vetra::web {

// The most pixels one picture may decode to (the frames of an animation, and the masks of their
// see-through parts, together), and all the pictures of one page together: no picture of a real
// page comes near, and a server cannot make the viewer hold more.
inline constexpr std::int64_t kMaxPicturePixels = 16ll * 1024 * 1024;
inline constexpr std::int64_t kMaxPagePicturePixels = 32ll * 1024 * 1024;
// The shortest time a frame of an animation shows.
inline constexpr int kMinFrameDelayMs = 10;

class PagePicture {
public:
  // Null when the bytes are no whole picture of a kind the viewer reads, or it would take more
  // than `maxPixels`.
  static std::unique_ptr<PagePicture> Decode(std::string_view bytes, std::int64_t maxPixels = kMaxPicturePixels);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  std::size_t FrameCount() const { return m_frames.size(); }
  // What the picture holds, in pixels, as counted against the bounds (each frame some pixels more
  // for what it holds besides them).
  std::int64_t Pixels() const { return m_pixels; }
  bool Animated() const { return m_frames.size() > 1; }

  // The frame that shows `elapsedMs` after the picture first showed, and the time from then to
  // the next change (none once the animation has played its last round, or for a still picture).
  struct FrameTime {
    std::size_t frame = 0;
    std::optional<std::uint64_t> nextChangeMs;
  };
  FrameTime FrameAt(std::uint64_t elapsedMs) const;

  // Draws a frame stretched to (x, y, width, height); see-through pixels leave what is there.
  void Draw(win::CDC& dc, std::size_t frame, int x, int y, int width, int height) const;

private:
  struct Frame {
    gdi::Bitmap32 colour;  // see-through pixels black
    gdi::Bitmap32 mask;    // white where see-through, black elsewhere; empty when all shows
    int delayMs = 0;
  };
  // Adds a frame of 0x00RRGGBB pixels (rows top-down) with `seeThrough` marking the pixels that
  // do not show; false, adding nothing, when it would take the picture past `maxPixels`.
  bool AddFrame(gdi::Bitmap32 pixels, const std::vector<bool>& seeThrough, int delayMs, std::int64_t maxPixels);
  static std::unique_ptr<PagePicture> FromBmp(std::string_view bytes, std::int64_t maxPixels);
  static std::unique_ptr<PagePicture> FromGif(std::string_view bytes, std::int64_t maxPixels);
  static std::unique_ptr<PagePicture> FromJpeg(std::string_view bytes, std::int64_t maxPixels);
  static std::unique_ptr<PagePicture> FromPng(std::string_view bytes, std::int64_t maxPixels);

  int m_width = 0;
  int m_height = 0;
  std::vector<Frame> m_frames;
  std::optional<int> m_repeats;  // rounds after the first; 0 for ever; none: one round
  std::int64_t m_pixels = 0;
};

}  // namespace vetra::web
