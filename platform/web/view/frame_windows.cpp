/*
 * Keeps one child view for each frame of the owner's page, either the parts of a frameset or its
 * IFRAME elements. Show lays the frameset out with LayOutFrameset and ShowInline uses the places
 * the page's layout gave, and both pass each frame to AddFrame, which creates the view and loads
 * its address. Show and ShowInline begin with Clear, which destroys the views and resets the
 * layout, drags and frameset. m_drags keeps what border drags changed, so Place (from Resize and
 * Drag) can lay out the same frames again. A drag runs Press, then Drag on each move, then
 * Release.
 */
#include "platform/web/view/frame_windows.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/web/html_view.h"
#include "platform/web/loading/address.h"

namespace vetra::web {
namespace {

// Control ids of the frame windows (any would do: nothing looks them up).
constexpr unsigned kFirstFrameId = 0x7100;

// OutputDebugStringA takes system text, so the UTF-8 line goes out in code page 949.
void Trace(const std::string& utf8)
{
  win::OutputDebugStringA(Cp949(utf8 + "\r\n"));
}

win::CRect RectOf(const FrameRect& r)
{
  return win::CRect(r.left, r.top, r.right, r.bottom);
}

}  // namespace

FrameWindows::FrameWindows(win::CHtmlView& owner) : m_owner(owner) {}

// Clear destroys each view's window (its page left) before the views themselves are freed.
FrameWindows::~FrameWindows()
{
  Clear();
}

// Each view counts once, plus whatever its own frames count, recursively: two views, the first
// holding three frames with none inside, give 1+3 + 1 = 5.
std::size_t FrameWindows::Documents() const
{
  std::size_t count = 0;
  for (const auto& view : m_views) count += 1 + (view->Frames() != nullptr ? view->Frames()->Documents() : 0);
  return count;
}

void FrameWindows::Show(const Node& frameset, int width, int height)
{
  Clear();
  m_frameset = &frameset;
  m_width = width;
  m_height = height;
  win::CHtmlView& top = m_owner.TopFrame();
  // The window's documents: its own page, its frames and theirs, the owner's frames not yet among them.
  const std::size_t shown = 1 + (top.Frames() != nullptr ? top.Frames()->Documents() : 0);
  // Clamped at zero because the size_t subtraction would otherwise wrap to a huge room once the
  // window already holds the limit.
  const std::size_t room = shown < kMaxWindowDocuments ? kMaxWindowDocuments - shown : 0;
  if (m_owner.FrameDepth() >= kMaxFrameDepth) {
    Trace("The frames of " + Utf8(m_owner.GetLocationURL()) + " are nested deeper than " +
          std::to_string(kMaxFrameDepth) + ": they are not shown");
    // An empty layout leaves PaintBorders nothing to draw and Press nothing to hit.
    m_layout = {};
    return;
  }
  m_layout = LayOutFrameset(frameset, {0, 0, width, height}, room, m_drags);
  if (m_layout.leftOut)
    Trace("The page " + Utf8(m_owner.GetLocationURL()) + " has more frames than a window shows (" +
          std::to_string(kMaxWindowDocuments) + " documents, " + std::to_string(kMaxFrameDepth) + " deep): the rest are not shown");

  // A false from AddFrame means the window holds all it may, so the remaining frames are not
  // tried.
  for (const FrameInfo& frame : m_layout.frames)
    if (!AddFrame(frame, RectOf(frame.place))) break;
}

void FrameWindows::ShowInline(const std::vector<const Node*>& inlineFrames, const std::vector<win::CRect>& places, int scrollY)
{
  Clear();
  if (m_owner.FrameDepth() >= kMaxFrameDepth) {
    Trace("The inline frames of " + Utf8(m_owner.GetLocationURL()) + " are nested deeper than " +
          std::to_string(kMaxFrameDepth) + ": they are not shown");
    return;
  }
  for (std::size_t i = 0; i < inlineFrames.size() && i < places.size(); ++i) {
    const Node& element = *inlineFrames[i];
    FrameInfo frame;
    frame.source = element.AttributeOr("src");
    frame.name = element.AttributeOr("name");
    const std::string scrolling = ToLowerAscii(element.AttributeOr("scrolling"));
    // Only "no" and "yes" (in any case) choose; any other value or a missing attribute means
    // automatic.
    frame.scrolling = scrolling == "no" ? FrameScrolling::no : scrolling == "yes" ? FrameScrolling::yes : FrameScrolling::automatic;
    // atoi gives 0 for text that is not a number, and the clamp keeps the margin within 0 to 1000.
    if (const std::string* m = element.Attribute("marginwidth")) frame.marginWidth = std::clamp(std::atoi(m->c_str()), 0, 1000);
    if (const std::string* m = element.Attribute("marginheight")) frame.marginHeight = std::clamp(std::atoi(m->c_str()), 0, 1000);
    win::CRect place = places[i];
    // Page to view coordinates: a frame at page top 500 with scrollY 200 is placed at 300.
    place.OffsetRect(0, -scrollY);
    if (!AddFrame(frame, place)) break;
  }
}

void FrameWindows::PlaceInline(const std::vector<win::CRect>& places, int scrollY)
{
  // A frameset's views are placed by Place; only inline frames follow the page's scroll, paired
  // with places by index in the order ShowInline created them.
  if (m_frameset != nullptr) return;
  for (std::size_t i = 0; i < m_views.size() && i < places.size(); ++i)
    m_views[i]->MoveWindow(places[i].left, places[i].top - scrollY, places[i].Width(), places[i].Height());
}

bool FrameWindows::AddFrame(const FrameInfo& frame, const win::CRect& place)
{
  // The frames made so far may have brought frames of their own.
  win::CHtmlView& top = m_owner.TopFrame();
  // Counted again on each call, from the top frame, because the pages of frames already added may
  // have brought frames of their own.
  const std::size_t held = 1 + (top.Frames() != nullptr ? top.Frames()->Documents() : 0);
  const std::string& base = m_owner.GetLocationURL();
  if (held >= kMaxWindowDocuments) {
    Trace("The window holds " + std::to_string(kMaxWindowDocuments) + " documents: the other frames of " + Utf8(base) +
          " are not shown");
    return false;
  }
  auto view = std::make_unique<win::CHtmlView>();
  view->SetFrameOf(&m_owner, frame.name, frame.scrolling);
  view->SetFrameMargins(frame.marginWidth, frame.marginHeight);
  const unsigned id = kFirstFrameId + static_cast<unsigned>(m_views.size());
  if (!view->CreateEx(0, "AfxFrameOrView", "", win::WS_CHILD | win::WS_VISIBLE, place, &m_owner, id)) return true;
  win::CHtmlView& shown = *view;
  m_views.push_back(std::move(view));
  // The view stays in m_views, so it still takes its place and index, but nothing is loaded into
  // it.
  if (frame.source.empty() || EqualsNoCase(frame.source, "about:blank")) return true;  // a blank frame
  // A relative src is resolved against the owner's own address.
  const std::string address = CombineAddress(base, Cp949(frame.source));
  if (ClassifyAddress(base).kind == AddressKind::Http && ClassifyAddress(address).kind == AddressKind::File) {
    // As the server's other pages: its frames reach nothing on this machine.
    Trace("The page " + Utf8(base) + " came from a server and may not show the local file " + Utf8(address) +
          " in a frame");
    return true;
  }
  shown.Navigate2(address);
  return true;
}

void FrameWindows::Clear()
{
  // The drag ends first, as its divider belongs to the layout about to be reset.
  m_dragging.reset();
  // Each frame's page is left (its unload handler runs, its controls go) as its window goes.
  for (auto& view : m_views)
    if (view->GetSafeHwnd() != nullptr) view->DestroyWindow();
  m_views.clear();
  m_layout = {};
  m_drags = {};
  m_frameset = nullptr;
}

void FrameWindows::Resize(int width, int height)
{
  // Inline frames are moved by PlaceInline instead; only a frameset is laid out again here.
  if (m_frameset == nullptr) return;
  m_width = width;
  m_height = height;
  Place();
}

void FrameWindows::Place()
{
  // The same frames as before (the count cannot change: the frameset's parts are as they were).
  const std::size_t count = m_views.size();
  // The current view count is passed as the room, so the layout gives no more frames than there
  // are views to move.
  m_layout = LayOutFrameset(*m_frameset, {0, 0, m_width, m_height}, count, m_drags);
  for (std::size_t i = 0; i < m_views.size() && i < m_layout.frames.size(); ++i) {
    const FrameRect& r = m_layout.frames[i].place;
    m_views[i]->MoveWindow(r.left, r.top, r.Width(), r.Height());
  }
  m_owner.Invalidate();
}

void FrameWindows::PaintBorders(win::CDC& dc) const
{
  // The borders as raised bars: light above and left, shadowed below and right.
  for (const FrameDivider& divider : m_layout.dividers) {
    const FrameRect& r = divider.place;
    dc.FillSolidRect(r.left, r.top, r.Width(), r.Height(), win::RGB(212, 208, 200));
    // A bar one pixel wide or high has no room for the light and dark edges, so it stays flat.
    if (r.Width() > 1 && r.Height() > 1)
      dc.Draw3dRect(r.left, r.top, r.Width(), r.Height(), win::RGB(255, 255, 255), win::RGB(128, 128, 128));
  }
}

bool FrameWindows::Press(int x, int y)
{
  for (const FrameDivider& divider : m_layout.dividers) {
    if (!divider.resizable || !divider.place.Contains(x, y)) continue;
    const auto& lengths = divider.vertical ? m_layout.lengths.cols : m_layout.lengths.rows;
    const auto found = lengths.find(divider.frameset);
    if (found == lengths.end()) return false;
    // The press point along the drag axis (x for a vertical divider) and the lengths at that
    // moment are kept, so each Drag measures from them.
    m_dragging = Dragging{divider, divider.vertical ? x : y, found->second};
    // Captured so the moves and release still reach the owner when the pointer leaves the divider.
    m_owner.SetCapture();
    return true;
  }
  return false;
}

bool FrameWindows::Drag(int x, int y)
{
  if (!m_dragging) return false;
  const int delta = (m_dragging->divider.vertical ? x : y) - m_dragging->start;
  auto& drags = m_dragging->divider.vertical ? m_drags.cols : m_drags.rows;
  // Always from the lengths at the press, not the last drag: pressed at x=200 and now at 230,
  // delta is 30 applied to the original lengths, and the result is kept per frameset for later
  // Place and Resize calls.
  drags[m_dragging->divider.frameset] = DragDivider(m_dragging->lengths, m_dragging->divider.index, delta);
  Place();
  return true;
}

bool FrameWindows::Release(int x, int y)
{
  if (!m_dragging) return false;
  // The release point counts as the last move before the drag ends.
  Drag(x, y);
  m_dragging.reset();
  win::ReleaseCapture();
  return true;
}

}  // namespace vetra::web
