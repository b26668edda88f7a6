#pragma once
// The page's picture: lays a page out for a viewport and paints it on a device context. OBJECT
// elements take the room their WIDTH and HEIGHT give and are not painted: the window that shows
// the page puts each control's own window at its place (ObjectPlaces). Form fields take the room
// of their size, cols and rows and are not painted either: their controls cover them (FieldPlaces).
//
// The layout engine stays behind this interface; nothing of it shows outside.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/cdc.h"
#include "platform/gdi/geometry.h"
#include "platform/web/loading/fetch.h"

namespace vetra::web {

class PageLayout {
public:
  PageLayout();
  ~PageLayout();
  PageLayout(const PageLayout&) = delete;
  PageLayout& operator=(const PageLayout&) = delete;

  // Reads the page (UTF-8 HTML) found at `address` (system text; its pictures are read against
  // it); an empty text is a blank page. A page from the web is given as its host's
  // LayoutSource: within what the layout may take, and with nothing left to repair.
  void SetPage(const std::string& utf8Source, const std::string& address = {});
  // Where the page's pictures are read from; unset, they are read at once.
  void SetResourceReader(ResourceReader reader);
  // Lays the page out for a viewport of this size; again after each size change.
  void Layout(int width, int height);
  // Paints the part of the page inside `clip` (device coordinates, page at (0, 0)).
  void Paint(win::CDC& dc, const win::RECT& clip) const;

  // When an animated picture on the page next shows another frame (monotonic milliseconds), and
  // the boxes (page coordinates) of those whose frame at `nowMs` is not the one painted.
  std::optional<std::uint64_t> NextFrameDueMs() const;
  std::vector<win::CRect> FramesDue(std::uint64_t nowMs) const;
  // What the last Layout spent: how the layout's work grows with a page, for its tests.
  struct Work {
    std::size_t tableLayouts = 0;  // tables laid out in full
    std::size_t cellLayouts = 0;   // table cells laid out, each measured and placed
    std::size_t ruleReads = 0;     // style rules' declarations read from their text for the page
    std::size_t layouts = 0;       // layouts of the page since it was set, this one included
  };
  Work LastWork() const;

  // The height of the laid-out page (0 without a page).
  int Height() const;

  // Where each OBJECT element lies, in document order (page coordinates).
  const std::vector<win::CRect>& ObjectPlaces() const;
  // Where each IFRAME's window goes (inside its border), in document order (page coordinates).
  const std::vector<win::CRect>& InlineFramePlaces() const;
  // Where each form field shown as a control lies (forms/field_box.h), in document order.
  const std::vector<win::CRect>& FieldPlaces() const;
  // The address of the link at a point of the page (UTF-8 as written), if any: an A's, or an image
  // map's AREA's (layout/image_map.h).
  std::optional<std::string> LinkAt(win::POINT point) const;
  // The target window its link names ("_blank", a name), "" for its own.
  std::string LinkTargetAt(win::POINT point) const;
  // The innermost element at a point of the page, by its place below the HTML element (the
  // document's ElementPath): over a mapped picture, the AREA that holds the point; none off the page.
  std::optional<std::vector<std::size_t>> ElementPathAt(win::POINT point) const;

  // The box of an element (by its place), in page coordinates.
  std::optional<win::CRect> ElementBox(const std::vector<std::size_t>& path) const;
  // Where the part of the page at an element begins (page coordinates): a link to the part
  // brings it to the view's top.
  std::optional<int> ElementTop(const std::vector<std::size_t>& path) const;

  // An attribute of an element (by its place) changed: the layout takes it in place where it
  // can, and says what that asks of the window: nothing, painting the element's box again,
  // laying the page out again (Layout), or reading the changed page whole (SetPage).
  enum class Update { none, paint, layout, rebuild };
  struct AttributeUpdate {
    Update update = Update::rebuild;
    win::CRect place;  // the element's box before the change (page coordinates), to paint again
  };
  AttributeUpdate ApplyAttribute(const std::vector<std::size_t>& path, const std::string& name,
                                 const std::string& value);

  // The pointer is over `point` of the page (none: off it): the element there and its ancestors
  // match :hover (layout/hover_style.h). What that asks of the window: nothing when the page has
  // no :hover rules or nothing changed, else painting a box again or laying the page out again.
  AttributeUpdate Hover(std::optional<win::POINT> point);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace vetra::web
