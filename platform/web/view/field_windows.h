#pragma once
// The page's form fields as the platform's own controls: an edit box for a text, password or
// file field and a text area, a check box or radio button, a push button for the buttons, a
// drop-down combo box for a one-row SELECT and a list box for a longer or multiple one. Each is a
// child window of the view over its field's laid-out box. What the user does goes into the
// fields' model and reaches the page's handlers (focus, blur, change, click, and the keys); a
// submit button, an image button and Enter in a text field send the form, a reset button puts it
// back. Tab and Shift+Tab go through the fields in the page's tab order. What the page's script
// changes in the fields shows in the controls (Sync).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/cwnd.h"
#include "platform/web/document/dom.h"

namespace vetra::web {

class PageHost;

class PageFieldWindows {
public:
  explicit PageFieldWindows(win::CWnd& view) : m_view(view) {}
  ~PageFieldWindows();
  PageFieldWindows(const PageFieldWindows&) = delete;
  PageFieldWindows& operator=(const PageFieldWindows&) = delete;

  // After each layout: a control for each field the layout placed (made anew when the page's
  // fields changed), moved to its place (page coordinates, the page scrolled by `scrollY`).
  void Update(PageHost& host, const std::vector<win::CRect>& places, int scrollY);
  // The page is left: its controls go (hidden now, destroyed at the next Update, since one of
  // them may be telling of its own message while the page goes).
  void Clear();
  // What the page's script changed in the fields, shown.
  void Sync();
  // A control's notification (WM_COMMAND): true when it was one of the fields'.
  bool OnCommand(win::UINT id, win::UINT code);
  // What a key message to a field's control became (view/field_keys.cpp): none of the fields',
  // heard by the page (which may have changed), or taken (the control does not get it).
  enum class KeyRoute { none, heard, taken };
  // The page's key events for a key to a field's control, and Tab, Shift+Tab and Enter.
  KeyRoute PreTranslate(const win::MSG& msg);
  // Gives the keys to a field's control (its text chosen when `selectText`).
  void Focus(const Node& field, bool selectText);
  // Gives the keys to the first (or the last) field that can take them; false when none can.
  bool FocusFirst(bool last);
  // The control of a field (tests).
  win::CWnd* ControlOf(const Node& field) const;

private:
  enum class Kind { text, area, check, radio, button, combo, list };
  struct Entry {
    Node* node = nullptr;
    Kind kind = Kind::text;
    std::unique_ptr<win::CWnd> window;
    std::vector<std::string> rows;  // the option texts a list or combo box shows
    std::string valueAtFocus;
    bool leadByteTyped = false;  // the first byte of a double-byte character went to the control
    bool keyRefused = false;     // the page cancelled the key down: its character is not typed
  };

  void Build(const std::vector<Node*>& fields);
  void SyncEntry(Entry& entry);
  Entry* EntryOf(win::HWND hwnd);
  // Fires the event on the field; false when cancelled. `gone` tells when the page went meanwhile.
  bool Fire(Node& node, const char* type, bool& gone);
  void Clicked(Entry& entry);
  void Submit(Node& form, Node* button);
  void ImplicitSubmit(Entry& entry);
  // Gives the keys to the field after (or before) `entry` in the page's tab order.
  void TabFrom(const Entry& entry, bool backwards);
  // A text field holds no more characters than its MAXLENGTH: what went past it is taken out
  // before the caret (what was typed or pasted last).
  void KeepWithinMaxLength(Entry& entry);

  win::CWnd& m_view;
  PageHost* m_host = nullptr;
  std::vector<Entry> m_entries;
  std::vector<std::unique_ptr<win::CWnd>> m_retired;
  std::uint64_t m_generation = 0;  // goes up as the page's controls go
  bool m_syncing = false;          // the controls are being set: their notifications are ours
};

}  // namespace vetra::web
