#include "platform/web/html_view.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/ole/ole_control.h"
#include "platform/ui/app.h"
#include "platform/ui/control_classes.h"
#include "platform/ui/input.h"
#include "platform/ui/list_rows.h"
#include "platform/ui/login_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/text_prompt.h"
#include "platform/web/document/dom_edit.h"
#include "platform/web/forms/form_fields.h"
#include "platform/web/loading/address.h"
#include "platform/web/loading/error_page.h"
#include "platform/web/loading/page_part.h"
#include "platform/web/view/frame_windows.h"
#include "platform/web/view/key_events.h"
#include "platform/web/view/page_print.h"
#include "platform/web/view/view_relatives.h"

namespace win {
namespace {

constexpr UINT_PTR kPageTimer = 0x5EB;
// Pixels a line of the scroll bar moves the page; the wheel moves three lines a notch.
constexpr int kScrollLine = 20;
constexpr const char* kHtmlViewClass = "VetraHtmlView";

}  // namespace

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView()
{
  // The page's frames and controls go while this object is still whole.
  m_frames.reset();
  m_host.reset();
}

void CHtmlView::MakeHost()
{
  vetra::web::PageHostCallbacks callbacks;
  callbacks.titleChange = [this](const std::string& title) { OnTitleChange(title); };
  callbacks.alert = [this](const std::string& text) { OnAlert(text); };
  callbacks.beforeNavigate = [this](const std::string& address) {
    m_fields.Clear();
    m_pointer.Forget();
    m_pageLoaded = false;
    m_framesetWaiting = false;
    m_laidOut = false;
    m_errorPage.clear();
    if (m_frames) m_frames->Clear();
    OnBeforeNavigate2(address);
  };
  callbacks.documentComplete = [this](const std::string& address) {
    EnsureLayout();
    ShowPageChanges();  // laid out early (for its controls), the page shows what its scripts did since
    ShowFrames();
    Invalidate();
    ShowPartOfPage(address);
    OnDocumentComplete(address);
    if (vetra::web::TopFrameset(m_host->Page()) != nullptr && m_frames) {
      m_framesetWaiting = true;  // its onload runs once its frames are in
      FrameOfFramesetLoaded();
    } else {
      PageLoaded();
    }
  };
  callbacks.partOfPage = [this](const std::string& address) { ShowPartOfPage(address); };
  callbacks.navigateError = [this](const std::string& address, vetra::web::FetchFailure reason) {
    OnNavigateError(address, reason);
    if (reason != vetra::web::FetchFailure::stopped) PageLoaded();  // its frameset waits for it no more
  };
  callbacks.objectCreated = [this](vetra::web::HostedObject& object) { ObjectCreated(object); };
  callbacks.objectDestroyed = [](vetra::web::HostedObject& object) {
    if (COleControl* window = ControlWindowOf(object.control.get()); window && window->GetSafeHwnd())
      window->DestroyWindow();
  };
  callbacks.scheduleChanged = [this] { ScheduleTimers(); };
  callbacks.closeWindow = [this] { OnWindowClosing(); };
  // window.print: this window (a frame: the frame) as it shows what the script changed
  callbacks.print = [this] {
    ShowPageChanges();
    PrintView();
  };
  m_relatives = std::make_unique<vetra::web::ViewRelatives>(*this);
  callbacks.relatives = m_relatives.get();
  if (m_parentFrame == nullptr) m_windowScriptMemory = std::make_shared<vetra::web::ByteAllowance>(vetra::web::kMaxWindowScriptBytes);
  callbacks.windowScriptMemory = TopFrame().m_windowScriptMemory;
  if (m_parentFrame == nullptr) m_windowResources = std::make_shared<vetra::web::ByteAllowance>(vetra::web::kMaxWindowResourceBytes);
  callbacks.windowResources = TopFrame().m_windowResources;
  callbacks.navigateTarget = [this](const std::string& target, const std::string& address,
                                    const std::optional<std::string>& postBody) {
    return NavigateTarget(target, address, postBody);
  };
  callbacks.askCredentials = [this](const std::string& server, const std::string& realm) {
    return AskCredentials(server, realm);
  };
  callbacks.confirm = [this](const std::string& text) { return OnConfirm(text); };
  callbacks.prompt = [this](const std::string& text, const std::string& value) { return OnPrompt(text, value); };
  callbacks.screenSize = [] {
    return vetra::web::ScriptHost::ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  };
  // Esc stops a script that keeps the window waiting, as it stops a page that is loading.
  callbacks.userAskedToStop = [] { return vetra::ui::KeyPressPending(VK_ESCAPE); };
  m_host = std::make_unique<vetra::web::PageHost>(std::move(callbacks));
  // The page's pictures come with the page: an http picture is never fetched while painting.
  m_layout.SetResourceReader([this](const std::string& address) {
    return m_host ? m_host->Resource(address) : vetra::web::FetchedPage{};
  });
}

void CHtmlView::Navigate2(const std::string& address)
{
  if (!m_host) return;
  m_host->Navigate(address);
  ScheduleTimers();
}

void CHtmlView::Stop()
{
  if (!m_host) return;
  m_host->Stop();
  ScheduleTimers();
  // Every frame of the window stops too.
  if (m_frames)
    for (const auto& frame : m_frames->Views()) frame->Stop();
}

BOOL CHtmlView::GoForward()
{
  if (!m_host) return FALSE;
  const bool moved = m_host->GoForward();
  ScheduleTimers();
  return moved ? TRUE : FALSE;
}

BOOL CHtmlView::GoBack()
{
  if (!m_host) return FALSE;
  const bool moved = m_host->GoBack();
  ScheduleTimers();
  return moved ? TRUE : FALSE;
}

BOOL CHtmlView::ExecPrint()
{
  if (!m_host || GetSafeHwnd() == nullptr || m_host->Address().empty()) return FALSE;  // no document
  // The frame that has the keys prints, as that browser printed; where none has, the whole view.
  if (m_frames)
    for (const auto& frame : m_frames->Views()) {
      CWnd* focus = CWnd::GetFocus();
      if (focus != nullptr && (focus == frame.get() || frame->IsChild(focus))) return frame->ExecPrint();
    }
  return PrintView();
}

BOOL CHtmlView::PrintView()
{
  if (!m_host || GetSafeHwnd() == nullptr || m_host->Address().empty()) return FALSE;  // no document
  // The page as it shows, its controls' pictures included, without the scroll bar.
  CWnd* top = GetTopLevelParent();
  detail::PaintAll();
  const auto surface = top != nullptr ? detail::TopLevelSurface(top->GetSafeHwnd()) : nullptr;
  if (!surface) return FALSE;
  CRect area;
  GetClientRect(&area);
  if (m_scrollBar.GetSafeHwnd() != nullptr && m_scrollBar.IsWindowVisible())
    area.right -= GetSystemMetrics(SM_CXVSCROLL);
  ClientToScreen(&area);
  CRect frame;
  top->GetWindowRect(&frame);
  area.OffsetRect(-frame.left, -frame.top);
  vetra::gdi::Bitmap32 picture(area.Width(), area.Height());
  for (int y = 0; y < area.Height(); ++y)
    for (int x = 0; x < area.Width(); ++x) picture.At(x, y) = surface->Get(area.left + x, area.top + y);

  // The browser's own print dialog comes first: the printer, the copies, the orientation.
  PRINTDLG choice;
  choice.hwndOwner = top->GetSafeHwnd();
  choice.Flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION;
  if (!PrintDlg(&choice) || !choice.hDevMode) return FALSE;  // cancelled: nothing is printed
  std::string error;
  if (!vetra::web::PrintPicture(picture, m_host->Title(), *choice.hDevMode, &error)) {
    OutputDebugStringA("The page could not be printed: " + error + "\r\n");
    // A full disk or a queue that refuses the job: the user hears that nothing was printed.
    top->MessageBox(vetra::web::PrintFailedText().c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  return TRUE;
}

void CHtmlView::SetFrameOf(CHtmlView* parent, std::string name, vetra::web::FrameScrolling scrolling)
{
  m_parentFrame = parent;
  m_frameName = std::move(name);
  m_frameScrolling = scrolling;
}

void CHtmlView::SetFrameMargins(int width, int height)
{
  m_frameMargins = {width, height};
}

std::string CHtmlView::FrameMarginStyle() const
{
  // The frame's margins as the page's body's first style: the page's own style sheets still win,
  // and so do its body's margin attributes.
  auto [width, height] = m_frameMargins;
  if (const vetra::web::Node* body = m_host ? m_host->Page().FindFirst("body") : nullptr) {
    if (body->Attribute("topmargin") || body->Attribute("bottommargin") || body->Attribute("marginheight")) height = -1;
    if (body->Attribute("leftmargin") || body->Attribute("rightmargin") || body->Attribute("marginwidth")) width = -1;
  }
  if (width < 0 && height < 0) return {};
  std::string style = "<style>body{";
  if (height >= 0) style += "margin-top:" + std::to_string(height) + "px;margin-bottom:" + std::to_string(height) + "px;";
  if (width >= 0) style += "margin-left:" + std::to_string(width) + "px;margin-right:" + std::to_string(width) + "px;";
  return style + "}</style>";
}

CHtmlView& CHtmlView::TopFrame()
{
  CHtmlView* view = this;
  while (view->m_parentFrame != nullptr) view = view->m_parentFrame;
  return *view;
}

int CHtmlView::FrameDepth() const
{
  int depth = 0;
  for (const CHtmlView* view = m_parentFrame; view != nullptr; view = view->m_parentFrame) ++depth;
  return depth;
}

CHtmlView* CHtmlView::FindFrame(const std::string& name)
{
  if (name.empty() || !m_frames) return nullptr;
  for (const auto& frame : m_frames->Views())
    if (frame->m_frameName == name) return frame.get();
  for (const auto& frame : m_frames->Views())
    if (CHtmlView* found = frame->FindFrame(name)) return found;
  return nullptr;
}

void CHtmlView::NavigateLater(const std::string& address)
{
  if (!m_host) return;
  m_host->NavigateLater(address);
  ScheduleTimers();
}

bool CHtmlView::NavigateTarget(const std::string& target, const std::string& address,
                               const std::optional<std::string>& postBody)
{
  CHtmlView* to = nullptr;
  if (vetra::EqualsNoCase(target, "_top")) to = &TopFrame();
  else if (vetra::EqualsNoCase(target, "_parent")) to = m_parentFrame != nullptr ? m_parentFrame : this;
  else to = TopFrame().FindFrame(target);
  if (to == nullptr) return false;
  // Later, not now: the window named may hold the frame whose link or script runs now.
  if (!postBody) {
    to->NavigateLater(address);
  } else if (to->m_host) {
    to->m_host->PostLater(address, *postBody);
    to->ScheduleTimers();
  }
  return true;
}

void CHtmlView::PageLoaded()
{
  m_pageLoaded = true;
  if (m_parentFrame != nullptr) m_parentFrame->FrameOfFramesetLoaded();
}

bool CHtmlView::IsPageLoaded() const
{
  // A frame left blank (an address its frameset's page may not reach) has nothing to wait for.
  return m_pageLoaded || (m_host && m_host->Address().empty() && !m_host->Loading());
}

void CHtmlView::FrameOfFramesetLoaded()
{
  if (!m_framesetWaiting || !m_frames || !m_host) return;
  for (const auto& frame : m_frames->Views())
    if (!frame->IsPageLoaded()) return;
  m_framesetWaiting = false;
  m_host->FramesLoaded();
  ShowPageChanges();
  ScheduleTimers();
  PageLoaded();
}

void CHtmlView::ShowFrames()
{
  if (!m_host || !m_errorPage.empty()) return;
  const vetra::web::Node* frameset = vetra::web::TopFrameset(m_host->Page());
  std::vector<const vetra::web::Node*> inlineFrames;
  if (frameset == nullptr)
    m_host->Page().ForEachElement([&](const vetra::web::Node& element) {
      if (element.IsElement("iframe")) inlineFrames.push_back(&element);
    });
  if (frameset == nullptr && inlineFrames.empty()) return;
  if (!m_frames) m_frames = std::make_unique<vetra::web::FrameWindows>(*this);
  CRect client;
  GetClientRect(&client);
  if (frameset != nullptr) m_frames->Show(*frameset, client.Width(), client.Height());
  else m_frames->ShowInline(inlineFrames, m_layout.InlineFramePlaces(), m_scrollY);
}

const std::string& CHtmlView::GetLocationURL() const
{
  static const std::string none;
  return m_host ? m_host->Address() : none;
}

void CHtmlView::OnNavigateError(const std::string&, vetra::web::FetchFailure reason)
{
  // A page that cannot be read says so in the view instead of leaving it blank.
  m_errorPage = vetra::web::ErrorPageHtml(reason);
  m_laidOut = false;
  EnsureLayout();
  Invalidate();
}

void CHtmlView::OnWindowClosing()
{
  // As that browser asked before a page closed a window the user had opened.
  CWnd* top = GetTopLevelParent();
  if (top == nullptr) return;
  if (MessageBox(vetra::Cp949("보고 있는 웹 페이지에서 창을 닫으려고 합니다.\n\n이 창을 닫으시겠습니까?").c_str(), nullptr,
                 MB_YESNO | MB_ICONQUESTION) == IDYES) {
    top->PostMessage(WM_CLOSE);
  }
}

std::optional<vetra::web::Credentials> CHtmlView::AskCredentials(const std::string& server, const std::string& realm)
{
  vetra::web::Credentials login;
  if (!vetra::ui::AskLogin(GetTopLevelParent(), server, realm, login.user, login.password)) return std::nullopt;
  return login;
}

void CHtmlView::OnAlert(const std::string& text)
{
  MessageBox(text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

bool CHtmlView::OnConfirm(const std::string& text)
{
  return MessageBox(text.c_str(), nullptr, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

std::optional<std::string> CHtmlView::OnPrompt(const std::string& text, const std::string& value)
{
  return PromptForText(this, AfxGetAppName(), text, value);
}

int CHtmlView::OnCreate(LPCREATESTRUCT cs)
{
  if (CView::OnCreate(cs) == -1) return -1;
  MakeHost();
  return 0;
}

void CHtmlView::OnDestroy()
{
  KillTimer(kPageTimer);
  m_frames.reset();
  m_host.reset();  // leaves the page: its controls' windows go now (OnDestroy of each)
  CView::OnDestroy();
}

void CHtmlView::EnsureLayout()
{
  if (!m_host) return;
  // A page whose scripts and pictures are still on their way shows blank until they are in.
  const bool waiting = m_errorPage.empty() && m_host->Loading();
  if (m_laidOut && (waiting || !m_laidOutBlank)) return;
  // The page as its scripts have left it: what they changed is in what the layout reads now.
  if (!waiting) m_host->TakeChanges();
  m_layout.SetPage(m_errorPage.empty() ? (waiting ? std::string() : FrameMarginStyle() + m_host->LayoutSource()) : m_errorPage,
                   m_host->Address());
  m_laidOut = true;
  m_laidOutBlank = waiting;
  m_scrollY = 0;
  LayOutForClient();
}

void CHtmlView::LayOutForClient()
{
  CRect client;
  GetClientRect(&client);
  const vetra::web::Node* body = m_errorPage.empty() && m_host ? m_host->Page().FindFirst("body") : nullptr;
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const bool mayScroll = m_frameScrolling != vetra::web::FrameScrolling::no &&
                         (body == nullptr || !vetra::EqualsNoCase(body->AttributeOr("scroll"), "no")) && client.Width() > bar;
  // A frame that says scrolling=yes has its bar whether the page needs it or not.
  const bool always = mayScroll && m_frameScrolling == vetra::web::FrameScrolling::yes;
  // A page taller than the view beside the bar is shown beside it: laid out at that width first,
  // a long page is laid out once. One that fits there is laid out at the whole width, and gets
  // the bar after all only if it is taller than the view at that width.
  bool needsBar = false;
  if (mayScroll) {
    m_layout.Layout(client.Width() - bar, client.Height());
    needsBar = always || m_layout.Height() > client.Height();
  }
  if (!needsBar) {
    m_layout.Layout(client.Width(), client.Height());
    needsBar = mayScroll && m_layout.Height() > client.Height();
    if (needsBar) m_layout.Layout(client.Width() - bar, client.Height());
  }
  if (needsBar) {
    const CRect place(client.right - bar, 0, client.right, client.bottom);
    if (m_scrollBar.GetSafeHwnd() == nullptr) m_scrollBar.Create(WS_CHILD | SBS_VERT, place, this, 1);
    m_scrollBar.MoveWindow(place);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = std::max(m_layout.Height(), client.Height()) - 1;
    info.nPage = static_cast<UINT>(client.Height());
    m_scrollBar.SetScrollInfo(&info);
    m_scrollBar.ShowWindow(SW_SHOW);
  } else if (m_scrollBar.GetSafeHwnd() != nullptr) {
    m_scrollBar.ShowWindow(SW_HIDE);
  }
  ScrollTo(needsBar ? m_scrollY : 0);
}

void CHtmlView::ScrollTo(int y)
{
  CRect client;
  GetClientRect(&client);
  m_scrollY = std::clamp(y, 0, std::max(0, m_layout.Height() - client.Height()));
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.SetScrollPos(m_scrollY);
  PlaceControls();
  Invalidate();
}

void CHtmlView::ShowPartOfPage(const std::string& address)
{
  if (!m_host) return;
  const vetra::web::Node* part = vetra::web::PartOfPage(m_host->Page(), address);
  if (part == nullptr) return;  // a part the page does not have: it stays where it is
  ShowPageChanges();  // what a script changed before it asked is where the part is looked for
  if (const auto top = m_layout.ElementTop(vetra::web::ElementPath(*part))) ScrollTo(*top);
}

void CHtmlView::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
  if (bar != &m_scrollBar) {
    CView::OnVScroll(code, pos, bar);
    return;
  }
  CRect client;
  GetClientRect(&client);
  switch (code) {
    case SB_LINEUP: ScrollTo(m_scrollY - kScrollLine); break;
    case SB_LINEDOWN: ScrollTo(m_scrollY + kScrollLine); break;
    case SB_PAGEUP: ScrollTo(m_scrollY - client.Height()); break;
    case SB_PAGEDOWN: ScrollTo(m_scrollY + client.Height()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The track position from the bar itself: the message's word is too short for long pages.
      SCROLLINFO info;
      ScrollTo(m_scrollBar.GetScrollInfo(&info, SIF_TRACKPOS) ? info.nTrackPos : static_cast<int>(pos));
      break;
    }
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(m_layout.Height()); break;
    default: break;
  }
}

void CHtmlView::ObjectCreated(vetra::web::HostedObject& object)
{
  COleControl* window = ControlWindowOf(object.control.get());
  if (window == nullptr || !m_host) return;
  EnsureLayout();
  const std::size_t index = m_host->Objects().empty() ? 0 : m_host->Objects().size() - 1;
  const auto& places = m_layout.ObjectPlaces();
  CRect place = index < places.size()
                    ? places[index]
                    : CRect(0, 0, std::max(object.element.width, 0), std::max(object.element.height, 0));
  place.OffsetRect(0, -m_scrollY);
  window->CreateControlWindow(this, place);
}

void CHtmlView::PlaceControls()
{
  if (!m_host) return;
  if (m_frames) m_frames->PlaceInline(m_layout.InlineFramePlaces(), m_scrollY);
  if (m_errorPage.empty() && !m_laidOutBlank) m_fields.Update(*m_host, m_layout.FieldPlaces(), m_scrollY);
  else m_fields.Clear();
  const auto& places = m_layout.ObjectPlaces();
  std::size_t index = 0;
  for (vetra::web::HostedObject& object : m_host->Objects()) {
    COleControl* window = ControlWindowOf(object.control.get());
    if (window != nullptr && window->GetSafeHwnd() != nullptr && index < places.size()) {
      const CRect& r = places[index];
      window->MoveWindow(r.left, r.top - m_scrollY, r.Width(), r.Height());
    }
    ++index;
  }
}

void CHtmlView::OnPaint()
{
  CPaintDC dc(this);
  EnsureLayout();
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
  CRect area(dc.m_ps.rcPaint);
  area.OffsetRect(0, m_scrollY);
  dc.SetViewportOrg(0, -m_scrollY);
  m_layout.Paint(dc, area);
  if (m_frames) {
    dc.SetViewportOrg(0, 0);
    m_frames->PaintBorders(dc);
  }
  ScheduleTimers();  // an animated picture that now shows wants the timer
}

BOOL CHtmlView::OnEraseBkgnd(CDC*) { return TRUE; }  // the paint covers the whole view

void CHtmlView::OnSize(UINT type, int cx, int cy)
{
  CView::OnSize(type, cx, cy);
  if (m_laidOut) LayOutForClient();
  if (m_frames) m_frames->Resize(cx, cy);
}

void CHtmlView::ScheduleTimers()
{
  if (!m_host || GetSafeHwnd() == nullptr) return;
  // What script changed shows on the next turn of the window (a control's event may be running
  // the script now: its window is not moved under it).
  auto due = m_host->ChangesWaiting() ? std::optional<std::uint64_t>(vetra::MonotonicMs()) : m_host->NextDueMs();
  // The page's animated pictures move on with the same timer.
  if (const auto frame = m_layout.NextFrameDueMs(); frame && (!due || *frame < *due)) due = frame;
  if (!due) {
    KillTimer(kPageTimer);
    return;
  }
  const std::uint64_t now = vetra::MonotonicMs();
  const UINT delay = *due > now ? static_cast<UINT>(std::min<std::uint64_t>(*due - now, 0x7FFFFFFF)) : 1;
  SetTimer(kPageTimer, delay);
}

void CHtmlView::OnTimer(UINT_PTR id)
{
  if (id != kPageTimer) {
    CView::OnTimer(id);
    return;
  }
  KillTimer(kPageTimer);
  if (m_host) m_host->Pump();
  for (CRect box : m_layout.FramesDue(vetra::MonotonicMs())) {
    box.OffsetRect(0, -m_scrollY);
    InvalidateRect(&box, FALSE);
  }
  ShowPageChanges();
  ScheduleTimers();
}

void CHtmlView::OnMouseMove(UINT flags, CPoint point)
{
  CView::OnMouseMove(flags, point);
  if (m_frames && m_frames->Drag(point.x, point.y)) return;  // a frame border follows the mouse
  const bool wasOverLink = std::exchange(m_overLink, m_laidOut && m_layout.LinkAt({point.x, point.y + m_scrollY}).has_value());
  if (m_overLink || wasOverLink) SetCursor(LoadCursor(nullptr, m_overLink ? IDC_HAND : IDC_ARROW));
  if (m_laidOut) ShowHover(m_layout.Hover(win::POINT{point.x, point.y + m_scrollY}));
  if (!PointerReachesPage()) return;
  m_pointer.Move(*m_host, m_layout, PointerAt(point, flags));
  ShowPageChanges();
  ScheduleTimers();
}

void CHtmlView::ShowHover(const vetra::web::PageLayout::AttributeUpdate& hover)
{
  if (hover.update == vetra::web::PageLayout::Update::layout) LayOutForClient();
  if (hover.update != vetra::web::PageLayout::Update::paint) return;
  CRect box = hover.place;
  box.OffsetRect(0, -m_scrollY);
  InvalidateRect(&box);
}

bool CHtmlView::PointerReachesPage() const { return m_host && m_laidOut && m_errorPage.empty(); }

vetra::web::PointerAt CHtmlView::PointerAt(CPoint point, UINT flags) const
{
  return {{point.x, point.y}, {point.x, point.y + m_scrollY}, (flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0,
          GetKeyState(VK_MENU) < 0};
}

bool CHtmlView::FireKey(const char* type, UINT code)
{
  if (!m_host || !m_laidOut || !m_errorPage.empty()) return true;
  vetra::web::Node* body = const_cast<vetra::web::Node*>(m_host->Page().FindFirst("body"));
  if (body == nullptr) return true;
  const bool allowed = vetra::web::FireKeyEvent(*m_host, *body, type, code);
  ShowPageChanges();
  ScheduleTimers();
  return allowed;
}

void CHtmlView::ShowPageChanges()
{
  if (!m_host || !m_laidOut || !m_errorPage.empty()) return;
  m_fields.Sync();  // values, checks and choices the script set
  if (const auto focus = m_host->TakeFieldFocus()) m_fields.Focus(*focus->first, focus->second);
  if (m_laidOutBlank) {
    // Shown blank while what its scripts wrote named pictures still on their way: now whole.
    if (!m_host->Loading()) {
      EnsureLayout();
      Invalidate();
    }
    return;
  }
  const vetra::web::Document::Changes changes = m_host->TakeChanges();
  bool rebuild = changes.tree;
  bool relayout = false;
  CRect touched;
  for (const auto& [node, name] : changes.attributes) {
    if (rebuild) break;
    const auto update = m_layout.ApplyAttribute(vetra::web::ElementPath(*node), name, node->AttributeOr(name));
    switch (update.update) {
      case vetra::web::PageLayout::Update::none: break;
      case vetra::web::PageLayout::Update::paint: touched.UnionRect(CRect(touched), update.place); break;
      case vetra::web::PageLayout::Update::layout: relayout = true; break;
      case vetra::web::PageLayout::Update::rebuild: rebuild = true; break;
    }
  }
  if (rebuild) m_layout.SetPage(FrameMarginStyle() + m_host->LayoutSource(), m_host->Address());
  if (rebuild || relayout) {
    LayOutForClient();  // places the controls again and paints the whole view
    return;
  }
  if (touched.IsRectEmpty()) return;
  touched.OffsetRect(0, -m_scrollY);
  InvalidateRect(&touched);
}

BOOL CHtmlView::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (!m_fields.OnCommand(LOWORD(wParam), HIWORD(wParam))) return CView::OnCommand(wParam, lParam);
  ShowPageChanges();
  ScheduleTimers();
  return TRUE;
}

BOOL CHtmlView::PreTranslateMessage(MSG* msg)
{
  const auto route = msg != nullptr ? m_fields.PreTranslate(*msg) : vetra::web::PageFieldWindows::KeyRoute::none;
  if (route != vetra::web::PageFieldWindows::KeyRoute::none) {
    ShowPageChanges();  // what the page's key handlers did (a field's focus given on)
    ScheduleTimers();
  }
  if (route == vetra::web::PageFieldWindows::KeyRoute::taken) return TRUE;
  return CView::PreTranslateMessage(msg);
}

BOOL CHtmlView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
  if (wnd == this && hitTest == HTCLIENT && m_overLink) {
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
  }
  return CView::OnSetCursor(wnd, hitTest, message);
}

void CHtmlView::OnLButtonDown(UINT flags, CPoint point)
{
  CView::OnLButtonDown(flags, point);
  if (m_frames && m_frames->Press(point.x, point.y)) return;
  SetFocus();  // a click on the page gives it the keys back
  if (!PointerReachesPage()) return;
  m_pointer.Press(*m_host, m_layout, PointerAt(point, flags), 1);
  ShowPageChanges();
  ScheduleTimers();
}

void CHtmlView::OnLButtonDblClk(UINT flags, CPoint point)
{
  CView::OnLButtonDblClk(flags, point);
  if (m_frames && m_frames->Press(point.x, point.y)) return;
  SetFocus();
  m_pointer.SecondPress();  // its release tells the page of the double click
}

void CHtmlView::OnRButtonDown(UINT flags, CPoint point)
{
  CView::OnRButtonDown(flags, point);
  if (!PointerReachesPage()) return;
  m_pointer.Press(*m_host, m_layout, PointerAt(point, flags), 2);
  ShowPageChanges();
  ScheduleTimers();
}

void CHtmlView::OnRButtonUp(UINT flags, CPoint point)
{
  CView::OnRButtonUp(flags, point);
  if (!PointerReachesPage()) return;
  m_pointer.Release(*m_host, m_layout, PointerAt(point, flags), 2);
  ShowPageChanges();
  ScheduleTimers();
}

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // A quick second right press is another press for the page.
  if (message == WM_RBUTTONDBLCLK) message = WM_RBUTTONDOWN;
  return CView::WindowProc(message, wParam, lParam);
}

BOOL CHtmlView::PreCreateWindow(CREATESTRUCT& cs)
{
  // A quick second press on the page is a double click (its dblclick event).
  static const bool registered = (RegisterClassStyle(kHtmlViewClass, CS_DBLCLKS), true);
  (void)registered;
  cs.className = kHtmlViewClass;
  return CView::PreCreateWindow(cs);
}

void CHtmlView::OnKeyUp(UINT vk, UINT repeat, UINT flags)
{
  CView::OnKeyUp(vk, repeat, flags);
  FireKey("keyup", vk);
}

void CHtmlView::OnChar(UINT ch, UINT repeat, UINT flags)
{
  CView::OnChar(ch, repeat, flags);
  FireKey("keypress", ch);
}

void CHtmlView::OnKeyDown(UINT vk, UINT repeat, UINT flags)
{
  if (!FireKey("keydown", vk)) return;  // the page's handler took the key
  // Tab hands the keys to the page's first control, Shift+Tab to its last one: its form fields
  // first.
  if (vk == VK_TAB && m_fields.FocusFirst(GetKeyState(VK_SHIFT) < 0)) return;
  if (vk == VK_TAB && m_host) {
    std::vector<COleControl*> controls;
    for (vetra::web::HostedObject& object : m_host->Objects()) {
      COleControl* window = ControlWindowOf(object.control.get());
      if (window != nullptr && window->GetSafeHwnd() != nullptr && window->IsWindowVisible()) controls.push_back(window);
    }
    if (!controls.empty()) {
      (GetKeyState(VK_SHIFT) < 0 ? controls.back() : controls.front())->SetFocus();
      return;
    }
  }
  const bool scrolls = m_scrollBar.GetSafeHwnd() != nullptr && m_scrollBar.IsWindowVisible();
  UINT code = 0xFFFF;
  switch (vk) {
    case VK_UP: code = SB_LINEUP; break;
    case VK_DOWN: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: break;
  }
  if (!scrolls || code == 0xFFFF) {
    CView::OnKeyDown(vk, repeat, flags);
    return;
  }
  OnVScroll(code, 0, &m_scrollBar);
}

BOOL CHtmlView::OnMouseWheel(UINT flags, short delta, CPoint screenPoint)
{
  if (m_scrollBar.GetSafeHwnd() == nullptr || !m_scrollBar.IsWindowVisible()) return CView::OnMouseWheel(flags, delta, screenPoint);
  ScrollTo(m_scrollY + detail::WheelRows(delta, m_wheelRest) * kScrollLine);
  return TRUE;
}

void CHtmlView::OnLButtonUp(UINT flags, CPoint point)
{
  CView::OnLButtonUp(flags, point);
  if (m_frames && m_frames->Release(point.x, point.y)) return;
  if (!PointerReachesPage()) return;
  m_pointer.Release(*m_host, m_layout, PointerAt(point, flags), 1);
  ShowPageChanges();
  ScheduleTimers();
}

}  // namespace win
