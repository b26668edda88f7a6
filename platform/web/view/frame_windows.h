#pragma once
// The frames of a frameset page: each a view of its own (its own page host, layout, scroll bar,
// scripts, timers, pictures and controls), a child window of the view that shows the frameset,
// at the frame's place. The frameset's view paints the borders between them, and a border the
// frames beside it let move follows a drag of the mouse.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/cdc.h"
#include "platform/web/frames/frameset.h"

namespace win {
class CHtmlView;
}

namespace vetra::web {

class FrameWindows {
public:
  explicit FrameWindows(win::CHtmlView& owner);
  ~FrameWindows();
  FrameWindows(const FrameWindows&) = delete;
  FrameWindows& operator=(const FrameWindows&) = delete;

  // Shows the frames of `frameset` (a node of the owner's page, which lives as long as they do)
  // in the owner's client area of `width` by `height`. A frame whose address a page from a server
  // may not reach (a local file) stays blank; a window already holding kMaxWindowDocuments
  // documents gets no more frames.
  void Show(const Node& frameset, int width, int height);
  // Shows the page's inline frames (its IFRAME elements, in document order) at their places in
  // the page (page coordinates, the page scrolled by `scrollY`), and moves them as it scrolls.
  void ShowInline(const std::vector<const Node*>& inlineFrames, const std::vector<win::CRect>& places, int scrollY);
  void PlaceInline(const std::vector<win::CRect>& places, int scrollY);
  // The owner's page goes: its frames go with it (their pages unloaded, their controls released).
  void Clear();
  bool Empty() const { return m_views.empty(); }
  // The owner changed size: the frames keep their shares.
  void Resize(int width, int height);
  void PaintBorders(win::CDC& dc) const;

  // A drag of a border: true when the press was on a border that moves (the move and release
  // then belong to the drag).
  bool Press(int x, int y);
  bool Drag(int x, int y);
  bool Release(int x, int y);

  // The frame views, in document order, and their places (for tests and the window's commands).
  const std::vector<std::unique_ptr<win::CHtmlView>>& Views() const { return m_views; }
  const FramesetLayout& Layout() const { return m_layout; }
  // The documents shown by these frames and all frames within them.
  std::size_t Documents() const;

private:
  void Place();
  // A frame's view at `place`, loading its page unless the window holds all it may, or the
  // address is one the owner's page may not reach. False when no more frames may come.
  bool AddFrame(const FrameInfo& frame, const win::CRect& place);

  win::CHtmlView& m_owner;
  const Node* m_frameset = nullptr;
  int m_width = 0;
  int m_height = 0;
  FramesetLayout m_layout;
  FramesetDrags m_drags;
  std::vector<std::unique_ptr<win::CHtmlView>> m_views;
  struct Dragging {
    FrameDivider divider;
    int start = 0;  // where the press was, along the drag
    std::vector<int> lengths;  // the frameset's part lengths when it began
  };
  std::optional<Dragging> m_dragging;
};

}  // namespace vetra::web
