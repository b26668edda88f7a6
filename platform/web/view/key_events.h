#pragma once
// The keys as the page hears them. A key event goes to the element with the keys (a form field,
// or the page's body when no field has them) and bubbles through its ancestors to the document,
// window.event telling each handler the key (keyCode), the element (srcElement), the Shift, Ctrl
// and Alt keys, and taking cancelBubble and returnValue.

namespace vetra::web {

class PageHost;
struct Node;

// Fires `type` ("keydown", "keyup" with the key's virtual key; "keypress" with the character
// typed) at `target`. False when a handler cancelled it (returned false or set returnValue to
// false): the key does nothing more.
bool FireKeyEvent(PageHost& host, Node& target, const char* type, unsigned code);

}  // namespace vetra::web
