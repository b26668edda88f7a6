/*
 * Implements a self-drawn list box. Its rows live in m_rows, with the selection held as m_cur for
 * a single-selection box or as per-row flags when Multiple() holds; m_caret and m_top hold the
 * focus row and the first row shown. DefWindowProc first lets the shared drawing and row-message
 * helpers answer. It then turns mouse, key, wheel and scroll messages into ClickRow, KeyToRow and
 * MoveCaret calls, which change the selection, bring the caret into view through SetTopIndex and
 * redraw. The scroll bar is a child window made at WM_CREATE and updated after any change to the
 * row count, size or top. Parents hear of changes through WM_COMMAND notifications.
 */
#include "platform/ui/list_box.h"

#include <algorithm>
#include <cstring>

#include "platform/base/text.h"
#include "platform/ui/control_painting.h"
#include "platform/ui/mouse_point.h"
#include "platform/ui/paint.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/self_drawn.h"
#include "platform/ui/system_colors.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_system.h"

namespace win {

namespace {

// The list box's own scroll bar, by its id among the box's children.
constexpr detail::OwnedScrollBar kScrollBar{0xFFF1};

// The list box's codes for the row messages that AnswerRowMessage answers from m_rows: adding,
// inserting, deleting and clearing rows, and reading text, item data and exact matches.
constexpr detail::RowMessages kRowMessages{LB_ADDSTRING,  LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                                           LB_GETCOUNT,   LB_GETTEXT,      LB_GETTEXTLEN,   LB_GETITEMDATA,
                                           LB_SETITEMDATA, LB_FINDSTRINGEXACT};

using detail::PointOf;

}  // namespace

namespace detail {

void PaintListRows(CDC& dc, const CRect& area, const std::vector<std::string>& texts,
                   const std::function<bool(int)>& selected, const ListRowsLook& look)
{
  // The text colour on entry is used for unselected rows and is restored at the end. Draw sets it
  // to grey for a disabled box before calling this.
  const COLORREF text = dc.GetTextColor();
  // The background was filled beforehand, so unselected rows draw their text over it without
  // erasing.
  dc.SetBkMode(TRANSPARENT);
  // Drawing starts with row look.top at area.top and stops at the last row or the bottom of the
  // area. For example, top 3, height 16 and an area from 0 to 50 draw rows 3 to 6, the last one
  // cut off.
  for (int row = look.top, y = area.top; row < static_cast<int>(texts.size()) && y < area.bottom;
       ++row, y += look.rowHeight) {
    const CRect r(area.left, y, area.right, y + look.rowHeight);
    const bool isSelected = selected(row);
    if (isSelected) dc.FillSolidRect(&r, GetSysColor(COLOR_HIGHLIGHT));
    dc.SetTextColor(isSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    CRect textArea(r.left + 2, r.top, r.right, r.bottom);
    dc.DrawText(texts[static_cast<std::size_t>(row)], &textArea, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The focus frame goes only on the caret row while focused, in the highlight text colour on a
    // selected row so it stays visible.
    if (look.focused && row == look.caret) PaintFocusMark(dc, r, GetSysColor(isSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  }
  dc.SetTextColor(text);
}

}  // namespace detail

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  // A list box is always a child window, whatever style is passed.
  return CreateEx(0, "LISTBOX", "", style | WS_CHILD, rect, parent, id);
}

int CListBox::InsertString(int index, const char* text)
{
  // From here on the index is the one the rows report, so an append with -1 becomes the real last
  // index, and that index is what the caller gets back.
  index = m_rows.Insert(index, text);
  detail::FollowInsert(m_cur, index);
  UpdateScrollBar();
  Invalidate();
  return index;
}

int CListBox::DeleteString(UINT index)
{
  const int i = static_cast<int>(index);  // past INT_MAX it turns negative: no such row
  if (!m_rows.Erase(i)) return LB_ERR;
  detail::FollowErase(m_cur, i);
  // The caret is pulled back inside the remaining rows, or to 0 when none are left. For example,
  // with 5 rows and the caret on row 4, deleting row 4 moves the caret to 3.
  m_caret = std::clamp(m_caret, 0, std::max(0, GetCount() - 1));
  // Re-applies the current top with the new row count, so scrolling can follow a shorter list.
  SetTopIndex(m_top);
  UpdateScrollBar();
  Invalidate();
  return GetCount();
}

void CListBox::ResetContent()
{
  m_rows.Clear();
  m_cur = -1;
  // m_anchor is left as it is; ClickRow clamps it to the rows before using it.
  m_caret = 0;
  m_top = 0;
  UpdateScrollBar();
  Invalidate();
}

int CListBox::GetSel(int index) const
{
  if (index < 0 || index >= GetCount()) return LB_ERR;
  // A single-selection box answers from m_cur alone; the row flags count only for multiple
  // selection.
  if (!Multiple()) return index == m_cur ? 1 : 0;
  return m_rows[index].selected ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select)
{
  if (!Multiple()) return LB_ERR;
  if (index == -1) {
    for (detail::TextRow& row : m_rows) row.selected = select != 0;
  } else if (index >= 0 && index < GetCount()) {
    m_rows[index].selected = select != 0;
  } else {
    return LB_ERR;
  }
  // The box is redrawn without erasing; the caret does not move and the parent is not told.
  Invalidate(FALSE);
  return 0;
}

int CListBox::GetCurSel() const
{
  // A multiple list reports the caret row only if it is selected. For example, with rows 2 and 5
  // selected, the caret on 5 gives 5 and the caret on 3 gives LB_ERR. The count check keeps an
  // empty list from indexing m_rows.
  if (Multiple()) return GetCount() > 0 && m_rows[m_caret].selected ? m_caret : LB_ERR;
  return m_cur;
}

int CListBox::SetCurSel(int index)
{
  if (Multiple()) return LB_ERR;
  // An index past the rows clears the selection and fails. -1 passes this check, clears the
  // selection and returns -1 without moving the caret.
  if (index < -1 || index >= GetCount()) {
    m_cur = -1;
    Invalidate(FALSE);
    return LB_ERR;
  }
  m_cur = index;
  if (index >= 0) MoveCaret(index);
  Invalidate(FALSE);
  return index;
}

int CListBox::GetSelCount() const
{
  if (!Multiple()) return LB_ERR;
  return m_rows.SelectedCount();
}

int CListBox::GetSelItems(int maxItems, int* indexes) const
{
  if (!Multiple()) return LB_ERR;
  int n = 0;
  // Indexes are written in ascending order, at most maxItems of them, so the caller's buffer must
  // hold maxItems entries.
  for (int i = 0; i < GetCount() && n < maxItems; ++i) {
    if (m_rows[i].selected) indexes[n++] = i;
  }
  return n;
}

// Every row has the control's line height, so the index is ignored.
int CListBox::GetItemHeight(int) const { return ControlLineHeight(*this); }

int CListBox::VisibleRows() const
{
  CRect client;
  GetClientRect(&client);
  return detail::RowsInHeight(client.Height(), GetItemHeight());
}

int CListBox::SetTopIndex(int index)
{
  // Scrolling is always attempted. The return value says only whether the index named a row: a
  // negative index fails, and on an empty list any index of 0 or more returns 0.
  detail::ScrollRowsTo(*this, kScrollBar, m_top, index, GetCount(), VisibleRows());
  return index < 0 || (index >= GetCount() && GetCount() > 0) ? LB_ERR : 0;
}

int CListBox::RowFromPoint(CPoint client) const
{
  CRect r;
  GetClientRect(&r);
  // Points left of the box, right of the text area (over the scroll bar) or outside the client
  // area give -1. A captured drag beyond the box therefore changes nothing.
  if (client.x < 0 || client.x >= TextWidth() || client.y < 0 || client.y >= r.bottom) return -1;
  return detail::RowAtY(client.y, m_top, GetItemHeight(), GetCount());
}

int CListBox::TextWidth() const { return kScrollBar.WidthBeside(*this); }

// The box's scroll bar shows only while the rows do not fit, or always, disabled, with
// LBS_DISABLENOSCROLL. A box asked for a horizontal bar gets none: its rows are not scrolled
// sideways.
void CListBox::MakeScrollBar() { kScrollBar.Make(*this, (GetStyle() & WS_VSCROLL) != 0); }

void CListBox::UpdateScrollBar()
{
  // Rows can be inserted before the window exists; there is no bar to update then.
  if (!m_hWnd) return;
  CRect r;
  GetClientRect(&r);
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  kScrollBar.Update(*this, CRect(r.right - width, 0, r.right, r.Height()), GetCount(), VisibleRows(), m_top,
                    (GetStyle() & LBS_DISABLENOSCROLL) != 0);
}

// Without LBS_NOINTEGRALHEIGHT the box shows whole rows only: it shrinks to fit them.
void CListBox::FitWholeRows()
{
  if (GetStyle() & LBS_NOINTEGRALHEIGHT) return;
  CRect client;
  GetClientRect(&client);
  // For example, a client area 100 pixels high with 16-pixel rows leaves 4 extra, and the window
  // shrinks by 4 to show exactly 6 rows.
  const int extra = client.Height() % GetItemHeight();
  // A box no taller than one row keeps its size, so it never shrinks to no rows at all.
  if (extra > 0 && client.Height() > GetItemHeight()) {
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - extra, SWP_NOMOVE | SWP_NOZORDER);
  }
}

void CListBox::Notify(UINT code)
{
  if (!(GetStyle() & LBS_NOTIFY) && code != LBN_SETFOCUS && code != LBN_KILLFOCUS) return;
  if (CWnd* parent = GetParent()) {
    // SendMessage runs the parent's handler before returning, and that handler may destroy the
    // box; WM_LBUTTONDBLCLK checks for this.
    parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID()), code),
                        reinterpret_cast<LPARAM>(m_hWnd));
  }
}

void CListBox::MoveCaret(int row)
{
  // On an empty list the caret stays where it is.
  if (GetCount() == 0) return;
  m_caret = std::clamp(row, 0, GetCount() - 1);
  // TopShowing gives the top that brings the caret into view; the box scrolls only when that top
  // differs from the current one.
  const int top = detail::TopShowing(m_caret, m_top, VisibleRows());
  if (top != m_top) SetTopIndex(top);
  Invalidate(FALSE);
}

void CListBox::ClickRow(int row, UINT keyFlags)
{
  // A negative row, such as a click below the last row, leaves the selection as it is.
  if (row < 0) return;
  if (!Multiple()) {
    m_cur = row;
  } else if (GetStyle() & LBS_EXTENDEDSEL) {
    // One row per click; Shift takes the rows from the anchor to it, Ctrl takes a row in or out
    // (and both add the rows from the anchor to what was chosen).
    const bool shift = (keyFlags & MK_SHIFT) != 0;
    const bool ctrl = (keyFlags & MK_CONTROL) != 0;
    // The anchor may point past the rows after deletions or a reset, so it is clamped before use.
    m_anchor = std::clamp(m_anchor, 0, GetCount() - 1);
    if (shift) {
      for (int i = 0; i < GetCount(); ++i) {
        const bool inRange = i >= std::min(m_anchor, row) && i <= std::max(m_anchor, row);
        // For example, with the anchor on 2 and a Shift click on 5, rows 2 to 5 are selected. With
        // Ctrl also held, the other rows keep their state; without it, they are cleared. A Shift
        // click does not move the anchor.
        m_rows[i].selected = inRange || (ctrl && m_rows[i].selected);
      }
    } else if (ctrl) {
      m_rows[row].selected = !m_rows[row].selected;
      m_anchor = row;
    } else {
      for (int i = 0; i < GetCount(); ++i) m_rows[i].selected = i == row;
      m_anchor = row;
    }
  } else {
    // A plain multiple-selection list toggles the clicked row whatever keys are held.
    m_rows[row].selected = !m_rows[row].selected;
  }
  MoveCaret(row);
}

UINT CListBox::KeyFlags()
{
  // GetKeyState is negative while the key is down.
  return (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0u) | (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0u);
}

void CListBox::KeyToRow(int row)
{
  // A negative row (no row to go to) is ignored.
  if (GetCount() == 0 || row < 0) return;
  row = std::min(row, GetCount() - 1);
  if ((GetStyle() & LBS_EXTENDEDSEL) && !(KeyFlags() & MK_CONTROL)) {
    // An extended list chooses the row the keys go to (Shift: the rows from the anchor to it).
    ClickRow(row, KeyFlags());
    Notify(LBN_SELCHANGE);
  } else if (Multiple()) {
    // A plain multiple list, or an extended list with Ctrl held, moves only the caret; Space then
    // selects.
    MoveCaret(row);
  } else if (row != m_cur) {
    // A single-selection box notifies only when the selection actually moves.
    ClickRow(row, 0);
    Notify(LBN_SELCHANGE);
  }
}

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Drawing and the shared row messages are answered first; when a helper answers, the message
  // goes no further.
  if (const auto answer = detail::AnswerDrawing(*this, message, &CListBox::Draw)) return *answer;
  if (const auto answer = detail::AnswerRowMessage(*this, m_rows, kRowMessages, message, wParam, lParam)) return *answer;
  switch (message) {
    case WM_SIZE:
    case WM_SETFONT:
      CWnd::DefWindowProc(message, wParam, lParam);
      if (message == WM_SETFONT) FitWholeRows();  // a new row height; a new size is the caller's
      UpdateScrollBar();
      return 0;
    case WM_CREATE:
      MakeScrollBar();
      // A new box is fitted to whole rows before its scroll bar is first sized.
      FitWholeRows();
      UpdateScrollBar();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus();
      const int row = RowFromPoint(PointOf(lParam));
      m_selectionAtPress.clear();
      // The selection and m_cur at the press are kept so that WM_LBUTTONUP can tell the parent
      // once per press and drag.
      for (const detail::TextRow& r : m_rows) m_selectionAtPress.push_back(r.selected);
      m_curAtPress = m_cur;
      // A double click on a row other than the current one is handled as an ordinary click.
      if (message == WM_LBUTTONDBLCLK && row >= 0 && row == (Multiple() ? m_caret : m_cur)) {
        // The second press of a double click leaves the selection as the first one made it.
        const HWND self = m_hWnd;
        Notify(LBN_DBLCLK);
        // The parent's handler may have destroyed the box, so the saved handle is checked and no
        // member is touched after it is gone.
        if (!IsWindow(self)) return 0;
        m_tracking = false;
        return 0;
      }
      ClickRow(row, static_cast<UINT>(wParam));
      // Only an extended list pressed without Ctrl extends by dragging; a Ctrl press toggles just
      // the row it hit.
      m_dragExtends = (GetStyle() & LBS_EXTENDEDSEL) && !(wParam & MK_CONTROL);
      m_tracking = true;
      // With capture, moves and the release outside the box still come here.
      SetCapture();
      return 0;
    }
    case WM_MOUSEMOVE:
      if (m_tracking && !Multiple()) {
        // A single-selection box follows the pointer while the button is held.
        const int row = RowFromPoint(PointOf(lParam));
        if (row >= 0 && row != m_cur) ClickRow(row, 0);
      } else if (m_tracking && m_dragExtends) {
        // An extended list takes the rows from the anchor to the one under the pointer.
        const int row = RowFromPoint(PointOf(lParam));
        // With MK_SHIFT and no Ctrl, the rows from the anchor to the pointer are selected and all
        // others are cleared.
        if (row >= 0 && row != m_caret) ClickRow(row, MK_SHIFT);
      }
      return 0;
    case WM_LBUTTONUP:
      if (m_tracking) {
        m_tracking = false;
        if (GetCapture() == this) ReleaseCapture();
        // A change in the row count during the press, or in m_cur, counts as a change without
        // comparing flags.
        bool changed = m_cur != m_curAtPress || m_selectionAtPress.size() != static_cast<std::size_t>(GetCount());
        for (int i = 0; !changed && i < GetCount(); ++i) changed = m_rows[i].selected != m_selectionAtPress[static_cast<std::size_t>(i)];
        if (changed) Notify(LBN_SELCHANGE);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Losing capture ends the drag without notifying; a later button release then finds nothing
      // to report.
      m_tracking = false;
      return 0;
    case WM_KEYDOWN: {
      int row = m_caret;
      switch (wParam) {
        // With nothing chosen yet an arrow chooses the row the focus frame is on.
        case VK_UP: row = !Multiple() && m_cur < 0 ? m_caret : m_caret - 1; break;
        case VK_DOWN: row = !Multiple() && m_cur < 0 ? m_caret : m_caret + 1; break;
        // For example, with the caret on 20 and 10 rows showing, Page Up goes to row 10.
        case VK_PRIOR: row = m_caret - VisibleRows(); break;
        case VK_NEXT: row = m_caret + VisibleRows(); break;
        case VK_HOME: row = 0; break;
        case VK_END: row = GetCount() - 1; break;
        case VK_SPACE:
          if (Multiple() && GetCount() > 0) {
            // An extended list treats Space as a click with the keys held now. A plain multiple
            // list toggles the caret row.
            ClickRow(m_caret, (GetStyle() & LBS_EXTENDEDSEL) ? KeyFlags() : MK_CONTROL);
            Notify(LBN_SELCHANGE);
          }
          return 0;
        // Other keys are swallowed without default processing.
        default: return 0;
      }
      // On an empty list this clamps to 0, and KeyToRow then does nothing.
      KeyToRow(std::clamp(row, 0, std::max(0, GetCount() - 1)));
      return 0;
    }
    case WM_CHAR:
      // Typing a character goes to the row RowStartingWith finds for it from the caret, selecting
      // it as an arrow key would.
      KeyToRow(detail::RowStartingWith(m_rows.Texts(), m_caret, static_cast<UINT>(wParam)));
      return 0;
    case WM_MOUSEWHEEL:
      // The high word of wParam is the signed wheel delta; m_wheelRest is kept across messages for
      // WheelRows.
      SetTopIndex(m_top + detail::WheelRows(static_cast<short>(HIWORD(wParam)), m_wheelRest));
      return 0;
    case WM_VSCROLL:
      // When ScrolledTop gives no top, nothing scrolls.
      if (const auto top = detail::ScrolledTop(wParam, m_top, VisibleRows(), GetCount(), true)) SetTopIndex(*top);
      return 0;
    case WM_SETFOCUS:
      // m_focused decides whether Draw frames the caret row. The focus notifications go out even
      // without LBS_NOTIFY.
      m_focused = true;
      Invalidate(FALSE);
      Notify(LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      m_focused = false;
      Invalidate(FALSE);
      Notify(LBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      // In a dialog, arrow keys and typed characters then reach this box instead of moving the
      // dialog's focus.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // LB_SETSEL carries the flag in wParam and the row in lParam.
    case LB_SETSEL: return SetSel(static_cast<int>(lParam), static_cast<BOOL>(wParam));
    case LB_GETSEL: return GetSel(static_cast<int>(wParam));
    case LB_SETCURSEL: return SetCurSel(static_cast<int>(wParam));
    case LB_GETCURSEL: return GetCurSel();
    case LB_GETSELCOUNT: return GetSelCount();
    case LB_GETTOPINDEX: return GetTopIndex();
    case LB_SETTOPINDEX: return SetTopIndex(static_cast<int>(wParam));
    case LB_GETITEMHEIGHT: return GetItemHeight();
    default:
      break;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

void CListBox::Draw(CDC& dc, CRect client)
{
  // Rows are drawn only left of the scroll bar.
  client.right = client.left + TextWidth();
  FillControlBackground(*this, dc, WM_CTLCOLORLISTBOX, client);
  CFont* oldFont = dc.SelectObject(ControlFont(*this));
  // For a disabled box, the grey set here is the colour PaintListRows uses for unselected rows.
  if (!IsWindowEnabled()) dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
  detail::ListRowsLook look;
  look.top = m_top;
  look.rowHeight = GetItemHeight();
  // With nothing chosen yet the focus frame sits on the caret row (the first row at first).
  look.caret = Multiple() || m_cur < 0 ? m_caret : m_cur;
  look.focused = m_focused;
  // Selection is read through GetSel, so single and multiple boxes draw the same way.
  detail::PaintListRows(dc, client, m_rows.Texts(), [this](int row) { return GetSel(row) > 0; }, look);
  // An empty list with the keyboard frames the place of its first row.
  if (m_focused && GetCount() == 0) {
    PaintFocusMark(dc, CRect(client.left, client.top, client.right, client.top + look.rowHeight));
  }
  dc.SelectObject(oldFont);
}

}  // namespace win
