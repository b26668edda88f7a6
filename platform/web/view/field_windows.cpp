/*
 * Keeps a native child control for each form field the page shows (edit boxes, check and radio
 * buttons, drop-down lists, list boxes and push buttons), in page order, with command ids counting
 * up from kFirstFieldId. Update rebuilds the set only when the list of fields has changed, places
 * each control at its field's rectangle less the scroll, and Sync then copies values, checks,
 * options and selections from the page into the controls. OnCommand and Clicked go the other way:
 * what the user types or picks is written into the field, and the page hears focus, blur, change
 * and click events. Clear bumps m_generation, and Fire compares it before and after each event so
 * callers stop once a handler has cleared the entries. Cleared controls are only hidden and kept
 * in m_retired until the next Update, Build or the destructor destroys them.
 */
#include "platform/web/view/field_windows.h"

#include <algorithm>
#include <utility>

#include "platform/base/text.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog_navigation.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"
#include "platform/web/document/system_text.h"
#include "platform/web/forms/field_box.h"
#include "platform/web/forms/form_fields.h"
#include "platform/web/page_host.h"

namespace vetra::web {
namespace {

// OnCommand finds an entry as id minus this, so the third field's control has id 0x6002.
constexpr win::UINT kFirstFieldId = 0x6000;
// Rows a drop-down list shows at most when it is dropped.
constexpr int kDroppedRows = 10;
// With kDroppedRows, a drop-down's window is made 10 * 16 + 2 = 162 taller than its place, room
// for its dropped list.
constexpr int kRowHeight = 16;
// The most of a field's value its edit box shows: what the box takes from typing, and what it
// lays out quickly (a server's page must not hold the window up with a field of megabytes). A
// longer value is shown cut and cannot be edited; the field keeps it whole and sends it whole.
constexpr std::size_t kMaxShownValueBytes = 30000;

// Option texts in option order, in the controls' text; SyncEntry compares them with entry.rows to
// refill a list only when they changed.
std::vector<std::string> OptionTexts(Node& select)
{
  std::vector<std::string> texts;
  for (Node* option : Options(select)) texts.push_back(SystemText(OptionText(*option)));
  return texts;
}

// Puts a CR before each LF that has none: "a\nb\r\nc" becomes "a\r\nb\r\nc"; the i == 0 test also
// covers a leading LF without reading before the start.
std::string WithCrLf(const std::string& text)
{
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// An INPUT with a VALUE attribute uses it even when empty, so VALUE="" gives an empty label, not
// the type's default.
std::string ButtonLabel(const Node& field)
{
  if (field.tag == "button") return SystemText(OptionText(field));  // its text, blanks collapsed
  const std::string* value = field.Attribute("value");
  return SystemText(value != nullptr ? *value : DefaultButtonLabel(field.AttributeOr("type")));
}

}  // namespace

// Clear first moves the live controls to m_retired, so every control still with a window is
// destroyed here.
PageFieldWindows::~PageFieldWindows()
{
  Clear();
  for (auto& window : m_retired)
    if (window->GetSafeHwnd() != nullptr) window->DestroyWindow();
}

void PageFieldWindows::Clear()
{
  // Bumped before anything else, so a Fire whose handler led here sees its entries gone.
  ++m_generation;
  // Hiding the control with the keys tells of its focus going: the entries are gone by then.
  std::vector<Entry> leaving = std::exchange(m_entries, {});
  // Controls that never got a window are kept in m_retired as well and only dropped at the next
  // Update or Build.
  for (Entry& entry : leaving) {
    if (entry.window->GetSafeHwnd() != nullptr) entry.window->ShowWindow(win::SW_HIDE);
    m_retired.push_back(std::move(entry.window));
  }
}

// places is indexed like the entries, in page coordinates; scrollY is taken off each one.
void PageFieldWindows::Update(PageHost& host, const std::vector<win::CRect>& places, int scrollY)
{
  m_host = &host;
  // The controls hidden by the last Clear are destroyed here, outside the handlers that cleared
  // them.
  for (auto& window : m_retired)
    if (window->GetSafeHwnd() != nullptr) window->DestroyWindow();
  m_retired.clear();
  std::vector<Node*> fields;
  for (Node* field : PageFields(const_cast<Node&>(host.Page().Root())))
    if (ShowsFieldControl(field->tag, field->AttributeOr("type"))) fields.push_back(field);
  // Same nodes in the same order keep the controls (with their focus and caret) and only move and
  // sync them; any difference builds all of them anew.
  const bool same = fields.size() == m_entries.size() &&
                    std::equal(fields.begin(), fields.end(), m_entries.begin(),
                               [](const Node* node, const Entry& entry) { return node == entry.node; });
  if (!same) Build(fields);
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    win::CWnd& window = *m_entries[i].window;
    if (window.GetSafeHwnd() == nullptr) continue;
    // A field with no rectangle, or an empty one, gets its control hidden rather than moved.
    if (i >= places.size()) {
      window.ShowWindow(win::SW_HIDE);
      continue;
    }
    win::CRect place = places[i];
    // A place whose top is 500 with scrollY 120 goes to 380.
    place.OffsetRect(0, -scrollY);
    if (m_entries[i].kind == Kind::combo) place.bottom += kDroppedRows * kRowHeight + 2;  // with its dropped list
    window.MoveWindow(place.left, place.top, place.Width(), place.Height());
    window.ShowWindow(places[i].IsRectEmpty() ? win::SW_HIDE : win::SW_SHOW);
  }
  // Runs after placing, so new controls get their contents in the same pass.
  Sync();
}

// The old controls are cleared and destroyed at once, since none is reused; the ids restart at
// kFirstFieldId, so an entry's index and id stay matched.
void PageFieldWindows::Build(const std::vector<Node*>& fields)
{
  Clear();
  for (auto& window : m_retired)
    if (window->GetSafeHwnd() != nullptr) window->DestroyWindow();
  m_retired.clear();
  win::UINT id = kFirstFieldId;
  for (Node* field : fields) {
    // The page keeps the field's element while its control is there, even when script takes
    // it out of the tree.
    field->pinned = true;
    Entry entry;
    entry.node = field;
    const std::string type = FieldType(*field);
    // A 1 by 1 place until Update moves it.
    const win::CRect none(0, 0, 1, 1);
    constexpr win::DWORD child = win::WS_CHILD | win::WS_TABSTOP;
    // Text, password and file fields get a one-line edit box that scrolls sideways; a textarea
    // gets a multiline box taking Enter.
    if (type == "textarea" || type == "text" || type == "password" || type == "file") {
      auto edit = std::make_unique<win::CEdit>();
      entry.kind = type == "textarea" ? Kind::area : Kind::text;
      win::DWORD style = child | win::WS_BORDER;
      style |= entry.kind == Kind::area ? win::ES_MULTILINE | win::ES_WANTRETURN | win::WS_VSCROLL : win::ES_AUTOHSCROLL;
      if (type == "password") style |= win::ES_PASSWORD;
      edit->Create(style, none, &m_view, id);
      // MAXLENGTH counts characters (KeepWithinMaxLength); the box takes no more bytes than they may be.
      if (const int most = std::atoi(field->AttributeOr("maxlength").c_str()); most > 0 && entry.kind == Kind::text)
        edit->SetLimitText(static_cast<win::UINT>(2 * std::min(most, 1 << 20)));
      entry.window = std::move(edit);
    } else if (type == "checkbox" || type == "radio") {
      auto box = std::make_unique<win::CButton>();
      entry.kind = type == "radio" ? Kind::radio : Kind::check;
      box->Create("", child | win::BS_NOTIFY | (type == "radio" ? win::BS_RADIOBUTTON : win::BS_CHECKBOX), none, &m_view, id);
      entry.window = std::move(box);
    } else if (type == "select-one" && ListRows(*field) == 1) {
      auto combo = std::make_unique<win::CComboBox>();
      entry.kind = Kind::combo;
      combo->Create(child | win::CBS_DROPDOWNLIST | win::WS_VSCROLL, none, &m_view, id);
      entry.window = std::move(combo);
    } else if (field->tag == "select") {
      auto list = std::make_unique<win::CListBox>();
      entry.kind = Kind::list;
      list->Create(child | win::WS_BORDER | win::WS_VSCROLL | win::LBS_NOTIFY | win::LBS_NOINTEGRALHEIGHT |
                       (IsMultiple(*field) ? win::LBS_EXTENDEDSEL : 0),
                   none, &m_view, id);
      entry.window = std::move(list);
    } else {
      auto button = std::make_unique<win::CButton>();
      entry.kind = Kind::button;
      button->Create(ButtonLabel(*field).c_str(), child | win::BS_NOTIFY | win::BS_PUSHBUTTON, none, &m_view, id);
      entry.window = std::move(button);
    }
    // id rises with each entry, including entries whose Create call failed.
    m_entries.push_back(std::move(entry));
    ++id;
  }
}

// m_syncing makes OnCommand swallow the notifications the controls send as they are set here, so
// nothing is written back to the page.
void PageFieldWindows::Sync()
{
  m_syncing = true;
  for (Entry& entry : m_entries)
    if (entry.window->GetSafeHwnd() != nullptr) SyncEntry(entry);
  m_syncing = false;
}

void PageFieldWindows::SyncEntry(Entry& entry)
{
  Node& node = *entry.node;
  entry.window->EnableWindow(IsDisabled(node) ? win::FALSE : win::TRUE);
  switch (entry.kind) {
    case Kind::text:
    case Kind::area: {
      auto& edit = static_cast<win::CEdit&>(*entry.window);
      std::string want = SystemText(Value(node));
      // The box's lines end in CR LF: the value is compared as the box holds it, so that a box
      // is not set again (its caret put back) for line ends alone.
      if (entry.kind == Kind::area) want = WithCrLf(want);
      // A value over 30000 bytes is cut by CutCp949 and the box is made read-only, so OnCommand
      // never writes the cut text back over the whole value.
      const bool cut = want.size() > kMaxShownValueBytes;
      if (cut) want = CutCp949(want, kMaxShownValueBytes);
      // Set only when different, so a box the user is typing in keeps its caret.
      if (edit.GetWindowText() != want) edit.SetWindowText(want);
      const bool readOnly = cut || node.Attribute("readonly") != nullptr || FieldType(node) == "file";
      if (((edit.GetStyle() & win::ES_READONLY) != 0) != readOnly) edit.SetReadOnly(readOnly ? win::TRUE : win::FALSE);
      break;
    }
    case Kind::check:
    case Kind::radio: static_cast<win::CButton&>(*entry.window).SetCheck(Checked(node) ? 1 : 0); break;
    case Kind::button: {
      const std::string label = ButtonLabel(node);
      if (entry.window->GetWindowText() != label) entry.window->SetWindowText(label);
      break;
    }
    case Kind::combo: {
      auto& combo = static_cast<win::CComboBox&>(*entry.window);
      std::vector<std::string> rows = OptionTexts(node);
      // Refilling clears the selection too, so the row is chosen again just below in either case.
      if (rows != entry.rows) {
        combo.ResetContent();
        for (const std::string& row : rows) combo.AddString(row.c_str());
        entry.rows = std::move(rows);
      }
      const int index = SelectedIndex(node);
      if (combo.GetCurSel() != index) combo.SetCurSel(index);
      break;
    }
    case Kind::list: {
      auto& list = static_cast<win::CListBox&>(*entry.window);
      std::vector<std::string> rows = OptionTexts(node);
      if (rows != entry.rows) {
        list.ResetContent();
        for (const std::string& row : rows) list.AddString(row.c_str());
        entry.rows = std::move(rows);
      }
      const std::vector<Node*> options = Options(node);
      // Each row is checked on its own against its option, and set only where the two differ.
      if (IsMultiple(node)) {
        for (std::size_t i = 0; i < options.size(); ++i)
          if ((list.GetSel(static_cast<int>(i)) > 0) != OptionSelected(*options[i]))
            list.SetSel(static_cast<int>(i), OptionSelected(*options[i]) ? win::TRUE : win::FALSE);
      } else if (list.GetCurSel() != SelectedIndex(node)) {
        list.SetCurSel(SelectedIndex(node));
      }
      break;
    }
  }
}

// Matches the control itself or any child window of it, such as the parts of a combo box; entries
// with no window are skipped.
PageFieldWindows::Entry* PageFieldWindows::EntryOf(win::HWND hwnd)
{
  for (Entry& entry : m_entries) {
    const win::HWND own = entry.window->GetSafeHwnd();
    if (own == nullptr) continue;
    if (own == hwnd) return &entry;
    if (win::CWnd* wnd = win::CWnd::FromHandle(hwnd); wnd != nullptr && entry.window->IsChild(wnd)) return &entry;
  }
  return nullptr;
}

// Null when the field has no control.
win::CWnd* PageFieldWindows::ControlOf(const Node& field) const
{
  for (const Entry& entry : m_entries)
    if (entry.node == &field) return entry.window.get();
  return nullptr;
}

// gone is true when m_generation moved during the handler; callers then stop before using entry
// again.
bool PageFieldWindows::Fire(Node& node, const char* type, bool& gone)
{
  const std::uint64_t generation = m_generation;
  const bool allowed = m_host->FireEvent(node, DomEvent{type});
  gone = generation != m_generation;
  return allowed;
}

// Returns false for ids outside the fields' range or before Update has set a host, so the view can
// handle them; while syncing the command is taken and ignored.
bool PageFieldWindows::OnCommand(win::UINT id, win::UINT code)
{
  if (id < kFirstFieldId || id >= kFirstFieldId + m_entries.size() || m_host == nullptr) return false;
  if (m_syncing) return true;
  Entry& entry = m_entries[id - kFirstFieldId];
  Node& node = *entry.node;
  bool gone = false;
  switch (entry.kind) {
    case Kind::text:
    case Kind::area:
      // Read-only boxes are skipped, so a cut value is never written back; KeepWithinMaxLength
      // runs first, so the value written is already within MAXLENGTH.
      if ((code == win::EN_CHANGE || code == win::EN_UPDATE) && (entry.window->GetStyle() & win::ES_READONLY) == 0) {
        KeepWithinMaxLength(entry);
        SetValue(node, Utf8(entry.window->GetWindowText()));
      } else if (code == win::EN_SETFOCUS) {
        // change fires at blur only if the value differs from this: typing and then undoing it
        // raises no change.
        entry.valueAtFocus = Value(node);
        Fire(node, "focus", gone);
      } else if (code == win::EN_KILLFOCUS) {
        // A change handler that cleared the fields leaves no blur to fire.
        if (Value(node) != entry.valueAtFocus && (Fire(node, "change", gone), gone)) break;
        Fire(node, "blur", gone);
      }
      break;
    case Kind::check:
    case Kind::radio:
    case Kind::button:
      if (code == win::BN_CLICKED) Clicked(entry);
      else if (code == win::BN_SETFOCUS) Fire(node, "focus", gone);
      else if (code == win::BN_KILLFOCUS) Fire(node, "blur", gone);
      break;
    case Kind::combo:
      if (code == win::CBN_SETFOCUS) Fire(node, "focus", gone);
      else if (code == win::CBN_KILLFOCUS) Fire(node, "blur", gone);
      // A row chosen in the dropped list is the field's as the list closes (CBN_SELENDOK), before
      // the page's changes are shown again; one chosen with the keys comes with CBN_SELCHANGE.
      // The page hears of each choice once.
      if (code == win::CBN_SELENDOK || code == win::CBN_SELCHANGE) {
        // The chosen row is compared with the field's, so the CBN_SELENDOK and CBN_SELCHANGE of
        // one choice fire one change.
        const int chosen = static_cast<win::CComboBox&>(*entry.window).GetCurSel();
        if (chosen != SelectedIndex(node)) {
          SetSelectedIndex(node, chosen);
          Fire(node, "change", gone);
        }
      }
      break;
    case Kind::list:
      if (code == win::LBN_SETFOCUS) Fire(node, "focus", gone);
      else if (code == win::LBN_KILLFOCUS) Fire(node, "blur", gone);
      // Unlike the drop-down, each LBN_SELCHANGE fires change without comparing with the field
      // first.
      if (code == win::LBN_SELCHANGE) {
        auto& list = static_cast<win::CListBox&>(*entry.window);
        const std::vector<Node*> options = Options(node);
        if (IsMultiple(node)) {
          for (std::size_t i = 0; i < options.size(); ++i) SetOptionSelected(*options[i], list.GetSel(static_cast<int>(i)) > 0);
        } else {
          SetSelectedIndex(node, list.GetCurSel());
        }
        Fire(node, "change", gone);
      }
      break;
  }
  return true;
}

// A check or radio box is changed before its click handler runs; a cancelled click puts it back. A
// button's click, when not cancelled, submits or resets its form.
void PageFieldWindows::Clicked(Entry& entry)
{
  Node& node = *entry.node;
  bool gone = false;
  if (entry.kind == Kind::check || entry.kind == Kind::radio) {
    // The box changes before the page's click handler runs, which may take the change back.
    const bool before = Checked(node);
    // The checks of every radio box on the page are taken, whatever their group, so a cancelled
    // click can restore each one.
    std::vector<std::pair<Node*, bool>> group;
    for (Entry& other : m_entries)
      if (other.kind == Kind::radio) group.emplace_back(other.node, Checked(*other.node));
    SetChecked(node, entry.kind == Kind::radio ? true : !before);
    if (!Fire(node, "click", gone)) {
      if (gone) return;
      if (entry.kind == Kind::check) SetChecked(node, before);
      else
        for (auto& [radio, checked] : group) SetChecked(*radio, checked);
    } else if (!gone && Checked(node) != before) {
      Fire(node, "change", gone);
    }
    if (!gone) Sync();
    return;
  }
  if (!Fire(node, "click", gone) || gone) return;
  Node* form = FormOf(node);
  if (form == nullptr) return;
  const std::string type = FieldType(node);
  // A reset Syncs only when ResetForm returns true.
  if (type == "submit") Submit(*form, &node);
  else if (type == "reset" && m_host->ResetForm(*form)) Sync();
}

// Passes the button along, so the host knows which button sent the form.
void PageFieldWindows::Submit(Node& form, Node* button)
{
  m_host->SubmitForm(form, button);
}

// Only the form's first submit or image field in page order counts: if it is disabled, nothing is
// sent, and a cancelled or page-clearing click stops the send. An image button sends a default
// ClickPoint; with no such field the form goes without a button.
void PageFieldWindows::ImplicitSubmit(Entry& entry)
{
  Node* form = FormOf(*entry.node);
  if (form == nullptr) return;
  // Enter sends the form as its first submit button would: its click handler first.
  for (Node* field : PageFields(*form)) {
    if (FormOf(*field) != form) continue;
    const std::string type = FieldType(*field);
    if (type != "submit" && type != "image") continue;
    if (IsDisabled(*field)) return;
    bool gone = false;
    if (!Fire(*field, "click", gone) || gone) return;
    m_host->SubmitForm(*form, field, type == "image" ? std::optional<ClickPoint>(ClickPoint{}) : std::nullopt);
    return;
  }
  m_host->SubmitForm(*form);
}

// Only a control with a window, shown and enabled, takes focus; selectText focuses it as the
// keyboard would.
void PageFieldWindows::Focus(const Node& field, bool selectText)
{
  win::CWnd* control = ControlOf(field);
  if (control == nullptr || control->GetSafeHwnd() == nullptr || !control->IsWindowVisible() || !control->IsWindowEnabled())
    return;
  if (selectText) win::detail::FocusFromKeyboard(*control);
  else control->SetFocus();
}

// Goes in page order, not TABINDEX order, backwards when last; returns false when no control could
// take focus.
bool PageFieldWindows::FocusFirst(bool last)
{
  const auto take = [](Entry& entry) {
    if (entry.window->GetSafeHwnd() == nullptr || !entry.window->IsWindowVisible() || !entry.window->IsWindowEnabled())
      return false;
    win::detail::FocusFromKeyboard(*entry.window);
    return true;
  };
  if (last) return std::any_of(m_entries.rbegin(), m_entries.rend(), take);
  return std::any_of(m_entries.begin(), m_entries.end(), take);
}

}  // namespace vetra::web
