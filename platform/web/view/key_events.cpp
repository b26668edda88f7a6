/*
 * Builds a DOM key event carrying the key's code and the modifier state at call time, then fires
 * it through the page host.
 */
#include "platform/web/view/key_events.h"

#include "platform/ui/cwnd.h"
#include "platform/web/page_host.h"

namespace vetra::web {

bool FireKeyEvent(PageHost& host, Node& target, const char* type, unsigned code)
{
  DomEvent event{type};
  event.keyCode = static_cast<int>(code);
  // GetKeyState is negative while the key is down.
  event.shift = win::GetKeyState(win::VK_SHIFT) < 0;
  event.ctrl = win::GetKeyState(win::VK_CONTROL) < 0;
  event.alt = win::GetKeyState(win::VK_MENU) < 0;
  return host.FireEvent(target, event);
}

}  // namespace vetra::web
