#include "platform/web/view/page_pointer.h"

#include <string>
#include <utility>

#include "platform/base/text.h"
#include "platform/web/document/dom_edit.h"
#include "platform/web/forms/form_fields.h"
#include "platform/web/layout/page_layout.h"
#include "platform/web/page_host.h"

namespace vetra::web {
namespace {

DomEvent EventAt(const char* type, const PointerAt& at, int button)
{
  DomEvent event{type, at.view.x, at.view.y, button};
  event.shift = at.shift;
  event.ctrl = at.ctrl;
  event.alt = at.alt;
  return event;
}

}  // namespace

void PagePointer::Move(PageHost& host, const PageLayout& layout, const PointerAt& at)
{
  // Leaving one element for another: mouseout on the one left, mouseover on the one entered.
  const auto now = layout.ElementPathAt(at.page);
  if (now != m_hovered) {
    const auto before = std::exchange(m_hovered, now);
    Node* left = before ? host.ElementAt(*before) : nullptr;
    Node* entered = now ? host.ElementAt(*now) : nullptr;
    DomEvent event = EventAt("mouseout", at, 0);
    if (left != nullptr) {
      event.related = entered;
      host.FireEvent(*left, event);
      // The handler may have changed the page: the element entered is looked for again.
      entered = m_hovered ? host.ElementAt(*m_hovered) : nullptr;
      left = before ? host.ElementAt(*before) : nullptr;
    }
    if (entered != nullptr) {
      event.type = "mouseover";
      event.related = left;
      host.FireEvent(*entered, event);
    }
  }
  Fire(host, layout, "mousemove", at, 0);
}

void PagePointer::Press(PageHost& host, const PageLayout& layout, const PointerAt& at, int button)
{
  if (button == 1) m_secondPress = false;
  Fire(host, layout, "mousedown", at, button);
}

void PagePointer::Release(PageHost& host, const PageLayout& layout, const PointerAt& at, int button)
{
  Fire(host, layout, "mouseup", at, button);
  if (button != 1) return;
  if (std::exchange(m_secondPress, false)) {
    Fire(host, layout, "dblclick", at, 0);
    return;
  }
  // The link is the one under the pointer before the page's click handlers change anything.
  const auto link = layout.LinkAt(at.page);
  const std::string linkTarget = layout.LinkTargetAt(at.page);
  const auto path = layout.ElementPathAt(at.page);
  if (!Fire(host, layout, "click", at, 0)) return;
  if (link) {
    host.FollowLink(Cp949(*link), Cp949(linkTarget));
    return;
  }
  // An image button sends its form with where it was clicked.
  Node* target = path ? host.ElementAt(*path) : nullptr;
  const auto box = path ? layout.ElementBox(*path) : std::nullopt;
  Node* form = target != nullptr ? FormOf(*target) : nullptr;
  if (form != nullptr && box && target->IsElement("input") && FieldType(*target) == "image" && !IsDisabled(*target))
    host.SubmitForm(*form, target, ClickPoint{at.page.x - box->left, at.page.y - box->top});
}

bool PagePointer::Fire(PageHost& host, const PageLayout& layout, const char* type, const PointerAt& at, int button)
{
  const auto path = layout.ElementPathAt(at.page);
  Node* target = path ? host.ElementAt(*path) : nullptr;
  if (target == nullptr) return true;
  return host.FireEvent(*target, EventAt(type, at, button));
}

}  // namespace vetra::web
