/*
 * Keeps the pictures of a page by address, together with the timing of their animations. Find
 * reads and decodes each address once, charges its pixels against what the page has left, and
 * starts an animation's clock when the picture arrives. Painting calls FrameToPaint, which records
 * the frame drawn and the box it went into. NextFrameDueMs and FramesDue compare that recorded
 * frame with the one the clock now calls for. ForgetBoxes drops the boxes after a new layout, and
 * Clear drops pictures, animations and the pixel count together.
 */
#include "platform/web/images/page_images.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/base/trace.h"

namespace vetra::web {

const PagePicture* PagePictures::Find(const std::string& address)
{
  // A failed address is stored too, as null, so later calls answer from the map and do not fetch
  // it again.
  if (const auto found = m_pictures.find(address); found != m_pictures.end()) return found->second.get();
  FetchedPage fetched = m_reader ? m_reader(address) : Fetch(ClassifyAddress(address));
  std::unique_ptr<PagePicture> picture;
  if (fetched.ok) {
    // The bound is the smaller of one picture's limit and what the page has left, so one large
    // picture cannot use up the whole page's allowance.
    picture = PagePicture::Decode(fetched.bytes, std::min(kMaxPicturePixels, m_pixelsLeft));
    if (!picture) win::OutputDebugStringA("The picture " + address + " cannot be shown\r\n");
  }
  if (picture) {
    m_pixelsLeft -= picture->Pixels();
    if (picture->Animated()) m_animations[picture.get()].startMs = MonotonicMs();
  }
  return (m_pictures[address] = std::move(picture)).get();
}

void PagePictures::Clear()
{
  m_animations.clear();
  m_pictures.clear();
  m_pixelsLeft = m_pagePixels;
}

std::size_t PagePictures::FrameToPaint(const PagePicture& picture, const win::CRect& box)
{
  const auto found = m_animations.find(&picture);
  // Only animated pictures get an entry in Find, so a still picture always paints frame 0.
  if (found == m_animations.end()) return 0;
  Animation& animation = found->second;
  animation.paintedFrame = picture.FrameAt(MonotonicMs() - animation.startMs).frame;
  if (std::find(animation.boxes.begin(), animation.boxes.end(), box) == animation.boxes.end()) animation.boxes.push_back(box);
  return animation.paintedFrame;
}

void PagePictures::ForgetBoxes()
{
  for (auto& [picture, animation] : m_animations) animation.boxes.clear();
}

std::optional<std::uint64_t> PagePictures::NextFrameDueMs() const
{
  const std::uint64_t now = MonotonicMs();
  std::optional<std::uint64_t> due;
  for (const auto& [picture, animation] : m_animations) {
    if (animation.boxes.empty()) continue;  // not on the page as it shows
    const PagePicture::FrameTime time = picture->FrameAt(now - animation.startMs);
    std::optional<std::uint64_t> next;
    // The clock already calls for a frame other than the one painted, so a repaint is due at once.
    if (time.frame != animation.paintedFrame) next = now;
    else if (time.nextChangeMs) next = now + *time.nextChangeMs;
    if (next && (!due || *next < *due)) due = next;
  }
  return due;
}

std::vector<win::CRect> PagePictures::FramesDue(std::uint64_t nowMs) const
{
  std::vector<win::CRect> boxes;
  for (const auto& [picture, animation] : m_animations) {
    if (picture->FrameAt(nowMs - animation.startMs).frame == animation.paintedFrame) continue;
    boxes.insert(boxes.end(), animation.boxes.begin(), animation.boxes.end());
  }
  return boxes;
}

}  // namespace vetra::web
