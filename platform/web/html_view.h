#pragma once
// The HTML view: a view window that shows a page through the page host. It lays the page out
// and paints it, makes each created control a child window at its OBJECT element's place,
// destroys those windows when the page is left or the view goes, runs the page's timers on the
// window timer, shows the page's alerts as message boxes, follows links that are clicked, and
// scrolls a page longer than the view (its scroll bar, the wheel anywhere over the page and its
// controls, or the arrow and page keys), and hands the keys to the page's controls with Tab. The
// page's form fields are the platform's own controls over their laid-out boxes
// (forms/field_windows.h).
//
// A program's view derives from it and overrides the On... notifications it cares about.

#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "platform/ui/frame.h"
#include "platform/ui/scroll_bar.h"
#include "platform/web/frames/frameset.h"
#include "platform/web/layout/page_layout.h"
#include "platform/web/page_host.h"
#include "platform/web/view/field_windows.h"
#include "platform/web/view/page_pointer.h"

namespace vetra::web {
class FrameWindows;
class ViewRelatives;
}

namespace win {

class CHtmlView : public CView {
public:
  CHtmlView();
  ~CHtmlView() override;

  // Starts loading `address` (system text): a path on the drive, a Linux path, a file: URL or an
  // http URL. Nothing happens before the window exists.
  void Navigate2(const std::string& address);
  void Stop();
  BOOL GoForward();
  BOOL GoBack();
  // Prints the page as it shows after the print dialog (printer, copies, orientation); FALSE when
  // there is no page, the dialog was cancelled or the page could not be printed.
  BOOL ExecPrint();

  // The page as the view shows it (for tests and the program's commands).
  vetra::web::PageHost* PageHost() { return m_host.get(); }
  const vetra::web::PageLayout& Layout() const { return m_layout; }
  const std::string& GetLocationURL() const;

  // Frames (frames/frame_windows.h): a frameset page's view shows each frame as a view of its own.
  // Made a frame of `parent`'s frameset before its window is created.
  void SetFrameOf(CHtmlView* parent, std::string name, vetra::web::FrameScrolling scrolling);
  // The frame's MARGINWIDTH and MARGINHEIGHT (-1 where not given): its page's margins unless the
  // page says otherwise.
  void SetFrameMargins(int width, int height);
  CHtmlView* ParentFrame() const { return m_parentFrame; }
  const std::string& FrameName() const { return m_frameName; }
  void SetFrameName(std::string name) { m_frameName = std::move(name); }  // window.name
  CHtmlView& TopFrame();
  int FrameDepth() const;  // 0 for the window's own view
  vetra::web::FrameWindows* Frames() { return m_frames.get(); }
  // The frame of this view's window named `name` (this view's frames and theirs first), or nullptr.
  CHtmlView* FindFrame(const std::string& name);
  // Loads `address` once what runs now has finished (a link of another frame, a script).
  void NavigateLater(const std::string& address);

protected:
  // The page's notifications: its title (system text), the start and end of a navigation, and
  // a page that could not be read.
  virtual void OnTitleChange(const std::string& text) { (void)text; }
  virtual void OnBeforeNavigate2(const std::string& address) { (void)address; }
  virtual void OnDocumentComplete(const std::string& address) { (void)address; }
  virtual void OnNavigateError(const std::string& address, vetra::web::FetchFailure reason);
  // The page's alert: a message box with the program's title.
  virtual void OnAlert(const std::string& text);
  // The page's script asked to close the window: the user is asked first.
  virtual void OnWindowClosing();
  // A server asks for a login: the platform's login dialog.
  virtual std::optional<vetra::web::Credentials> AskCredentials(const std::string& server, const std::string& realm);

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT vk, UINT repeat, UINT flags) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnRButtonUp(UINT flags, CPoint point) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The page's questions: confirm as a message box with OK and Cancel, prompt as a small dialog
  // with the question and a field for the text (the program's name as their caption).
  virtual bool OnConfirm(const std::string& text);
  virtual std::optional<std::string> OnPrompt(const std::string& text, const std::string& value);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  // The page's form fields' notifications and keys (forms/field_windows.h).
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

private:
  void MakeHost();
  void EnsureLayout();
  // Lays the page out for the view's size: a page longer than the view gets a scroll bar unless
  // its body says scroll=no.
  void LayOutForClient();
  void ScrollTo(int y);
  // Brings the part of the page `address` names ("#name") to the view's top, as far as it scrolls.
  void ShowPartOfPage(const std::string& address);
  void PlaceControls();
  void ObjectCreated(vetra::web::HostedObject& object);
  void ScheduleTimers();
  // The pointer's events reach the page's elements (view/page_pointer.h) once it is laid out.
  bool PointerReachesPage() const;
  // What :hover changed under the pointer, shown.
  void ShowHover(const vetra::web::PageLayout::AttributeUpdate& hover);
  vetra::web::PointerAt PointerAt(CPoint point, UINT flags) const;
  // Events of the keys for the page's elements (to the page's body). False when the page's
  // handlers cancelled what the event does by default.
  bool FireKey(const char* type, UINT code);
  // What the page's script changed, shown: painted again, laid out again, or read again whole.
  void ShowPageChanges();
  // Prints this view's page as it shows, after the print dialog (ExecPrint, window.print).
  BOOL PrintView();

  // A link or form of the page names a window (system text): true when it is a frame of this
  // window, which loads `address` (a form's POST: sends it `postBody`).
  bool NavigateTarget(const std::string& target, const std::string& address, const std::optional<std::string>& postBody);
  void ShowFrames();
  // A frameset page's onload runs once every frame of it is in: a page that is in tells the
  // frameset it is a frame of, which looks whether all of its frames are.
  void PageLoaded();
  bool IsPageLoaded() const;
  void FrameOfFramesetLoaded();
  std::string FrameMarginStyle() const;

  std::unique_ptr<vetra::web::FrameWindows> m_frames;  // go before the host (the destructor, OnDestroy)
  CHtmlView* m_parentFrame = nullptr;
  std::string m_frameName;
  vetra::web::FrameScrolling m_frameScrolling = vetra::web::FrameScrolling::automatic;
  std::pair<int, int> m_frameMargins{-1, -1};
  bool m_pageLoaded = false;       // the page, and a frameset's frames, are in
  bool m_framesetWaiting = false;  // a frameset page whose onload waits for its frames
  std::unique_ptr<vetra::web::ViewRelatives> m_relatives;
  // The script memory of the window's documents: the window's own view holds it, its frames share it.
  std::shared_ptr<vetra::web::ByteAllowance> m_windowScriptMemory;
  std::shared_ptr<vetra::web::ByteAllowance> m_windowResources;  // what the page's script reaches of the window
  std::unique_ptr<vetra::web::PageHost> m_host;
  vetra::web::PageLayout m_layout;
  bool m_laidOut = false;
  bool m_laidOutBlank = false;  // laid out blank while the page was on its way
  CScrollBar m_scrollBar;
  int m_scrollY = 0;  // page pixels above the view's top
  int m_wheelRest = 0;  // part turns of the wheel not yet a line
  bool m_overLink = false;  // the pointer is over a link: the hand shows
  vetra::web::PagePointer m_pointer;
  std::string m_errorPage;  // shown in place of a page that could not be read (UTF-8)
  vetra::web::PageFieldWindows m_fields{*this};

public:
  // The control of a form field of the page (tests).
  CWnd* FieldControl(const vetra::web::Node& field) const { return m_fields.ControlOf(field); }
};

}  // namespace win
