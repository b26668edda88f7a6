#pragma once
// The pointer over a page, as that browser told the page's elements of it: each event goes to the
// element under the pointer (over a mapped picture, the area there) and up through its ancestors
// to the document (script/dom_glue.h: the event object, cancelBubble, returnValue). Moving from
// one element to another gives mouseout to the one left and mouseover to the one entered, each
// with where the pointer came from and goes to; every move gives mousemove. A left press gives
// mousedown, its release mouseup and click; a quick second press gives no mousedown, and its
// release mouseup and dblclick, not another click. The right button gives mousedown and mouseup.
// A click the page's handlers let go ahead follows the link under the pointer (an A's, an AREA's)
// or sends the form of the image button clicked.

#include <optional>
#include <vector>

#include "platform/gdi/geometry.h"

namespace vetra::web {

class PageHost;
class PageLayout;

// Where the pointer is: in the view (what the page's script is told) and on the page, and the
// keys held.
struct PointerAt {
  win::POINT view{};
  win::POINT page{};
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

class PagePointer {
public:
  // A new page, or a page read again: nothing of it is under the pointer yet.
  void Forget()
  {
    m_hovered.reset();
    m_secondPress = false;
  }
  void Move(PageHost& host, const PageLayout& layout, const PointerAt& at);
  // button: 1 left, 2 right, as the page's script counts them.
  void Press(PageHost& host, const PageLayout& layout, const PointerAt& at, int button);
  // The second press of a double click (left).
  void SecondPress() { m_secondPress = true; }
  void Release(PageHost& host, const PageLayout& layout, const PointerAt& at, int button);

private:
  // The event at the element under the pointer: false when its handlers cancelled what it does.
  bool Fire(PageHost& host, const PageLayout& layout, const char* type, const PointerAt& at, int button);

  std::optional<std::vector<std::size_t>> m_hovered;  // the element under the pointer, by its place
  bool m_secondPress = false;
};

}  // namespace vetra::web
