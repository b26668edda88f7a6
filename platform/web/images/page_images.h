#pragma once
// Pictures of a page (IMG elements, image buttons and background pictures): read once per
// address through the page's own fetch, decoded within the page's allowance of pixels, kept while
// the page shows, and their animations timed from when they arrived. Painting notes where each
// picture was drawn and which frame, so a window repaints only the boxes whose frame has changed.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/web/images/page_picture.h"
#include "platform/web/loading/fetch.h"

namespace vetra::web {

class PagePictures {
public:
  // `pagePixels`: what the page's pictures may hold together.
  explicit PagePictures(std::int64_t pagePixels = kMaxPagePicturePixels) : m_pagePixels(pagePixels), m_pixelsLeft(pagePixels) {}

  // The picture at `address` (system text), read on first use; null when there is none, or it
  // would take the page's pictures past kMaxPagePicturePixels together.
  const PagePicture* Find(const std::string& address);
  // Forgets the page's pictures (another page comes).
  void Clear();
  // Where the bytes of an address come from (the page's own fetched copies); unset, they are
  // read at once.
  void SetReader(ResourceReader reader) { m_reader = std::move(reader); }

  // The frame of `picture` to paint now into `box` (page coordinates), noted for FramesDue.
  std::size_t FrameToPaint(const PagePicture& picture, const win::CRect& box);
  // Forgets where pictures were painted (the page is laid out anew).
  void ForgetBoxes();
  // When the next painted picture changes its frame (monotonic milliseconds).
  std::optional<std::uint64_t> NextFrameDueMs() const;
  // The boxes of the pictures whose frame at `nowMs` is not the one last painted.
  std::vector<win::CRect> FramesDue(std::uint64_t nowMs) const;

private:
  struct Animation {
    std::uint64_t startMs = 0;
    std::size_t paintedFrame = 0;
    std::vector<win::CRect> boxes;
  };
  std::map<std::string, std::unique_ptr<PagePicture>> m_pictures;
  std::map<const PagePicture*, Animation> m_animations;
  std::int64_t m_pagePixels;
  std::int64_t m_pixelsLeft;
  ResourceReader m_reader;
};

}  // namespace vetra::web
