// The keys of the page's form fields: the page hears each key to a field's control (keydown,
// keypress, keyup, bubbling to the document) and may keep it from the control; Enter sends the
// form from a text field and presses a focused button; Tab goes through the fields in the page's
// tab order; a text field's MAXLENGTH counts characters.

#include <algorithm>
#include <cstdlib>

#include "platform/base/text.h"
#include "platform/ui/dialog_navigation.h"
#include "platform/ui/edit.h"
#include "platform/web/forms/form_fields.h"
#include "platform/web/page_host.h"
#include "platform/web/view/field_windows.h"
#include "platform/web/view/key_events.h"

namespace vetra::web {
namespace {

constexpr unsigned kEnterCharacter = '\r';
constexpr unsigned kBackspaceCharacter = 0x08;

// Where each character of a code page 949 text starts.
std::vector<std::size_t> CharacterStarts(const std::string& cp949)
{
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < cp949.size(); i += IsLeadByte(static_cast<unsigned char>(cp949[i])) ? 2 : 1)
    starts.push_back(i);
  return starts;
}

}  // namespace

PageFieldWindows::KeyRoute PageFieldWindows::PreTranslate(const win::MSG& msg)
{
  if ((msg.message != win::WM_KEYDOWN && msg.message != win::WM_KEYUP && msg.message != win::WM_CHAR) ||
      m_host == nullptr)
    return KeyRoute::none;
  Entry* entry = EntryOf(msg.hwnd);
  if (entry == nullptr) return KeyRoute::none;
  Node& node = *entry->node;
  const auto code = static_cast<unsigned>(msg.wParam);
  const std::uint64_t generation = m_generation;
  // True when the page let the key go on (and is still there to take it).
  const auto fire = [&](const char* type, unsigned keyCode) {
    const bool allowed = FireKeyEvent(*m_host, node, type, keyCode);
    return allowed && generation == m_generation;
  };
  if (msg.message == win::WM_KEYUP) {
    entry->keyRefused = false;
    fire("keyup", code);
    return KeyRoute::heard;
  }
  if (msg.message == win::WM_CHAR) {
    // The character of a key the page cancelled (the desktop sends it apart from the key).
    if (std::exchange(entry->keyRefused, false)) return KeyRoute::taken;
    // A double-byte character comes from the input method, whose characters the page does not
    // hear as keypresses: its two bytes go to the control as they are.
    if (std::exchange(entry->leadByteTyped, false)) return KeyRoute::none;
    if ((entry->kind == Kind::text || entry->kind == Kind::area) && IsLeadByte(static_cast<unsigned char>(code))) {
      entry->leadByteTyped = true;
      return KeyRoute::none;
    }
    // Backspace edits without a keypress, as in that browser.
    if (code == kBackspaceCharacter) return KeyRoute::none;
    return fire("keypress", code) ? KeyRoute::heard : KeyRoute::taken;
  }
  const bool allowed = fire("keydown", code);
  if (generation != m_generation) return KeyRoute::taken;  // the page went
  entry->keyRefused = !allowed;
  if (!allowed) return KeyRoute::taken;  // nor is its character typed
  if (code == win::VK_RETURN && (entry->kind == Kind::text || entry->kind == Kind::button)) {
    if (!fire("keypress", kEnterCharacter)) return KeyRoute::taken;
    if (entry->kind == Kind::button) {
      Clicked(*entry);
      return KeyRoute::taken;
    }
    // What was typed is in the field before the form goes.
    SetValue(node, Utf8(entry->window->GetWindowText()));
    ImplicitSubmit(*entry);
    return KeyRoute::taken;
  }
  if (code == win::VK_TAB) {
    TabFrom(*entry, win::GetKeyState(win::VK_SHIFT) < 0);
    return KeyRoute::taken;
  }
  return KeyRoute::heard;
}

void PageFieldWindows::TabFrom(const Entry& entry, bool backwards)
{
  // The fields with a positive TABINDEX first, by it, then the others in the page's order; one
  // with a negative TABINDEX is left out.
  const auto tabIndex = [](const Entry& e) {
    const std::string* value = e.node->Attribute("tabindex");
    return value != nullptr ? std::atoi(value->c_str()) : 0;
  };
  std::vector<const Entry*> order;
  for (const Entry& e : m_entries)
    if (&e == &entry || tabIndex(e) >= 0) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(), [&](const Entry* a, const Entry* b) {
    const int ia = tabIndex(*a), ib = tabIndex(*b);
    return ia > 0 && (ib <= 0 || ia < ib);
  });
  const auto at = std::find(order.begin(), order.end(), &entry) - order.begin();
  const auto count = static_cast<std::ptrdiff_t>(order.size());
  for (std::ptrdiff_t step = 1; step <= count; ++step) {
    const Entry& next = *order[static_cast<std::size_t>(((at + (backwards ? -step : step)) % count + count) % count)];
    if (next.window->GetSafeHwnd() == nullptr || !next.window->IsWindowVisible() || !next.window->IsWindowEnabled()) continue;
    win::detail::FocusFromKeyboard(*next.window);
    return;
  }
}

void PageFieldWindows::KeepWithinMaxLength(Entry& entry)
{
  if (entry.kind != Kind::text) return;
  const int most = std::atoi(entry.node->AttributeOr("maxlength").c_str());
  if (most <= 0) return;
  auto& edit = static_cast<win::CEdit&>(*entry.window);
  std::string text = edit.GetWindowText();
  const std::vector<std::size_t> starts = CharacterStarts(text);
  if (starts.size() <= static_cast<std::size_t>(most)) return;
  int selStart = 0, caret = 0;
  edit.GetSel(selStart, caret);
  // The characters past the limit go from just before the caret, and from after it when there
  // are not as many before it.
  const auto atCaret = static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), static_cast<std::size_t>(caret)) - starts.begin());
  const std::size_t excess = starts.size() - static_cast<std::size_t>(most);
  const std::size_t first = atCaret >= excess ? atCaret - excess : 0;
  const std::size_t last = first + excess;  // one past the last character taken out
  const std::size_t from = starts[first];
  const std::size_t to = last < starts.size() ? starts[last] : text.size();
  text.erase(from, to - from);
  m_syncing = true;  // the box's own text, not the page's
  edit.SetWindowText(text);
  edit.SetSel(static_cast<int>(from), static_cast<int>(from));
  m_syncing = false;
}

}  // namespace vetra::web
