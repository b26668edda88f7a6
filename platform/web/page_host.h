#pragma once
// The page host: stands in for the browser control inside the page viewer. It loads a page
// (a local file or an http URL), parses it, runs its scripts, creates the controls its OBJECT
// elements name, delivers their events to the page's handlers, runs the page's timers, and keeps
// the history. It owns no window: the window that shows the page drives it through Navigate,
// Pump and the history commands, and learns of titles, alerts and controls through callbacks.
//
// Driving it from a window:
// - Navigate(address) for the start address and the window's own commands (Stop, GoForward).
// - After each handled message, and when its timer fires, the window calls Pump() and sets its
//   timer again for NextDueMs(), so the page's timers and deferred navigations run on time, and
//   an http page with its http scripts and pictures arrives without the window waiting for it
//   (Loading tells; Stop gives up on what has not come).
// - objectCreated gives a control that the window makes a child window of its own size
//   (ObjectElement WIDTH by HEIGHT) and moves to its laid-out place; objectDestroyed comes
//   before the control is released, when the page is left or the host is destroyed.
// - LayoutSource() and Page() are what the layout reads; Objects() lists the OBJECT elements in
//   document order, each with its element.
// - The window's pointer and keys reach the page's elements through FireEvent; what the page's
//   script changed since, the window takes with TakeChanges (ChangesWaiting tells).

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ole/ole_control_object.h"
#include "platform/web/document/dom.h"
#include "platform/web/forms/form_submission.h"
#include "platform/web/loading/fetch.h"
#include "platform/web/loading/http_auth.h"
#include "platform/web/page/meta_refresh.h"
#include "platform/web/page/new_viewer.h"
#include "platform/web/script/dom_bindings.h"
#include "platform/web/script/script_host.h"
#include "platform/web/style/page_style_sheets.h"

namespace vetra::web {

class ScriptEngine;

// The most entries the history keeps (the oldest go first): more than anyone goes back through,
// and with addresses of at most kMaxAddressLength some 200 KB at most.
inline constexpr std::size_t kMaxHistoryEntries = 100;
// The longest address the viewer goes to, as the browser of its platform took: a longer one is
// refused wherever it comes from (links, script, new windows, the window's own command).
inline constexpr std::size_t kMaxAddressLength = 2083;

// An OBJECT element as the page gives it. Texts are system text (code page 949).
struct ObjectElement {
  std::string id;
  std::string classId;  // the CLASSID attribute as written ("clsid:...")
  int width = 0;        // WIDTH and HEIGHT attributes in pixels, 0 when absent
  int height = 0;
  const Node* node = nullptr;  // the element, for the layout
};

struct HostedObject {
  ObjectElement element;
  std::unique_ptr<win::COleControlObject> control;  // nullptr when it could not be created
};

struct PageHostCallbacks {
  // Texts are system text (code page 949).
  std::function<void(const std::string& title)> titleChange;
  std::function<void(const std::string& text)> alert;  // modal: returns when answered
  std::function<void(const std::string& address)> beforeNavigate;
  std::function<void(const std::string& address)> documentComplete;
  // Another part of the page shown was asked for ("#name"): the page stays, the window shows the part.
  std::function<void(const std::string& address)> partOfPage;
  // What kind of failure it was; the details went to the trace.
  std::function<void(const std::string& address, FetchFailure reason)> navigateError;
  // Creates the control of an OBJECT element; when empty the control loader is asked.
  std::function<std::unique_ptr<win::COleControlObject>(const ObjectElement&)> createControl;
  // A control was created (its window can be made) / is about to be released (its window goes).
  std::function<void(HostedObject&)> objectCreated;
  std::function<void(HostedObject&)> objectDestroyed;
  // A control's event ran page script outside Navigate and Pump, which may have set timers or
  // asked for a navigation: the window sets its timer again for NextDueMs.
  std::function<void()> scheduleChanged;
  // The page's script asked to close its window (window.close), once the script had finished.
  std::function<void()> closeWindow;
  // The page's script asked to print its window (window.print), once the script had finished:
  // the window prints as its print command does (modal: returns when printed or cancelled).
  std::function<void()> print;
  // A server asks for a login (HTTP Basic) for `realm`: the user's name and password, or nullopt
  // when the user cancels (the server's answer then shows). Modal: returns when answered.
  std::function<std::optional<Credentials>(const std::string& server, const std::string& realm)> askCredentials;
  // The page's questions (system text), modal: OK or Cancel; a line of text, none when cancelled.
  std::function<bool(const std::string& text)> confirm;
  std::function<std::optional<std::string>(const std::string& text, const std::string& value)> prompt;
  std::function<void(const std::string& text)> statusChange;
  // A link or script of the page names a window other than its own (system text: "_top",
  // "_parent" or a name): true when the window's frames have it, and it loads `address` there
  // (a form's POST: sends `postBody` there).
  std::function<bool(const std::string& target, const std::string& address, const std::optional<std::string>& postBody)>
      navigateTarget;
  // The other windows of the page's window, for its script (frames/window_relatives.h): none
  // when the page has no window. Not owned: it outlives the host.
  WindowRelatives* relatives = nullptr;
  // The script memory the engines of the page's window (its page and its frames) share; none
  // when each page has only its own.
  std::shared_ptr<ByteAllowance> windowScriptMemory;
  // What the http scripts, style sheets and pictures of the window's documents may hold together,
  // besides each page's own allowance; none when each page has only its own.
  std::shared_ptr<ByteAllowance> windowResources;
  // The screen the page's script is told of.
  std::function<ScriptHost::ScreenSize()> screenSize;
  // Looked at now and then while page script runs: whether the user pressed Esc (the key stays
  // for the window). The script then ends as a script error, and so does its turn; the page stays.
  std::function<bool()> userAskedToStop;
};

// Whether a target, once no frame of the window has taken it, names a window of its own.
bool IsWindowOfItsOwn(const std::string& window);

class PageHost {
public:
  explicit PageHost(PageHostCallbacks callbacks = {});
  ~PageHost();
  PageHost(const PageHost&) = delete;
  PageHost& operator=(const PageHost&) = delete;

  // Leaves the current page and loads `address` (system text): a Windows path on the drive, a
  // Linux path, a file: URL or an http URL. This is the window's own command; what the page
  // itself asks for (its links and its script) is kept from local files when the page came from
  // a server. A file is read at once; an http page arrives while
  // the window goes on (Pump moves its transfer on, Loading tells). False when the page could
  // not be read, or is past what the viewer lays out (kPageLimits: tooLarge), and so is neither
  // shown nor run (navigateError has said why). During page script the navigation waits for
  // the next Pump.
  bool Navigate(const std::string& address);
  // Cancels a navigation that has not started, and stops a page that is arriving: its
  // connection is dropped and navigateError reports the stop.
  void Stop();
  // Every frame of the frameset page is in (the window knows when): the frameset's onload runs.
  void FramesLoaded();
  // True while the page or the scripts, style sheets and pictures it names are on their way: its
  // script runs once they are in.
  bool Loading() const { return m_transfer != nullptr || !m_pendingResources.empty(); }
  // The bytes of a script, style sheet or picture of the page (system text address): an http one
  // as it arrived with the page (never fetched here, so a window never waits), a file read at once.
  // A page that came from a server reads over http(s) only, as a browser keeps a server's page
  // away from the machine's files: anything else fails, and the trace says so. Each holds at most
  // kMaxPageBytes, and those of one page at most kMaxPageResourceBytes together.
  FetchedPage Resource(const std::string& address) const;
  // Follows a link of the page (system text, as the page writes it). False, with a line in the
  // trace, when a page from a server links to a local file. A link to another window (a
  // `target` other than the page's own: "_blank" or a name) opens a page viewer of its own.
  bool FollowLink(const std::string& link, const std::string& target = {});
  // Goes to `address` (system text, whole) once what runs now has finished: another frame's link.
  void NavigateLater(const std::string& address)
  {
    m_pendingNavigation = address;
    m_pendingReplace = false;
    m_pendingPost.reset();
  }
  // Posts `body` to `address` (system text, whole) once what runs now has finished: a form of
  // another frame whose target is this one. The answer becomes the page.
  void PostLater(const std::string& address, std::string body)
  {
    NavigateLater(address);
    m_pendingPost.emplace(address, std::move(body));
  }
  bool GoForward();
  bool GoBack();
  // Entries in the history (history.length), at most kMaxHistoryEntries.
  std::size_t HistoryLength() const { return m_history.size(); }

  // An event of the window on an element of the page (the one under the pointer, the one with
  // the keys): its handlers run. False when they cancelled what it does by default (a link is then
  // not followed). Nothing runs while the page's script is running already.
  bool FireEvent(Node& target, const DomEvent& event);
  // Runs the script of a "javascript:" address in the page (a link's, a form's, location's): the
  // page stays unless the script goes elsewhere. False when it is no such address.
  bool RunScriptAddress(const std::string& address);
  // What the page's script changed since the window last asked: a changed tree has its new
  // LayoutSource (a tree past what the viewer lays out is not shown: the window keeps the page as
  // it was, and the trace says why); changed attributes the layout applies in place.
  Document::Changes TakeChanges();
  bool ChangesWaiting() const { return m_document.Changed() || m_pictureArrived; }
  Node* ElementAt(const std::vector<std::size_t>& path);
  // Sends a form of the page (forms/page_forms.cpp), as its submit button, an image button's click
  // (where it was clicked), Enter in its field or its script's submit() asks: the form's submit
  // handler is asked first unless the script sends it, and may cancel (false). A javascript: action
  // runs in the page; otherwise the answer to the form's GET or POST becomes the page (a server
  // page's form never sends its window to a local file).
  bool SubmitForm(Node& form, const Node* submitter = nullptr, std::optional<ClickPoint> imageClick = {},
                  bool askPage = true);
  // Puts the form's fields back as the markup has them, unless its reset handler cancels.
  bool ResetForm(Node& form);
  // The field the page's script last gave the keys to (and whether its text is to be chosen),
  // once: the window's control of it takes them.
  std::optional<std::pair<Node*, bool>> TakeFieldFocus() { return std::exchange(m_fieldFocus, std::nullopt); }
  // The page's charset as it declared it (lower case), "" when it declared none (code page 949).
  const std::string& Charset() const { return m_charset; }
  const std::string& Status() const { return m_status; }  // system text

  // Runs what is due: the page's timers by the system clock, then a navigation the page's
  // script asked for. The window calls it from its timer and after input.
  void Pump();
  // When the next timer falls due (monotonic milliseconds), for the window's timer.
  std::optional<std::uint64_t> NextDueMs() const;

  const std::string& Address() const { return m_address; }
  const std::string& Title() const { return m_title; }  // system text
  const Document& Page() const { return m_document; }
  // The page as the parser read it, written out again (UTF-8): what the layout reads, with
  // none of the page's broken markup left for the layout's own reader to repair.
  const std::string& LayoutSource() const { return m_layoutSource; }
  std::vector<HostedObject>& Objects() { return m_objects; }

  // How long a page's script may run without handing control back (from the next page on); the
  // scripts of one turn (the page's load, one round of timers, one control event) together may
  // run twice that.
  void SetScriptTimeLimit(std::chrono::milliseconds limit) { m_scriptTimeLimit = limit; }

private:
  class Bridge;
  bool Load(const std::string& address);
  // Navigate; `replace` puts the address in place of the current history entry.
  bool NavigateTo(const std::string& address, bool replace);
  bool GoBy(int delta);
  void Reload();
  // window.open and links to other windows (system text, as the page writes it).
  void OpenViewer(const std::string& address);
  // A link or window.open naming a frame of the page's window, its parent or top (`target`):
  // loaded there (or refused, with a line in the trace). False when the target is no such window.
  // A form's POST goes there with its body.
  bool OpenInFrame(const std::string& link, const std::string& target, const std::optional<std::string>& postBody = {});
  // The window a link or form of the page goes to: its own `target`, else the page's <base target>.
  std::string TargetWindow(const std::string& target) const;
  // A javascript: address the page goes to (location, meta refresh): run in the page. The
  // page's script model provides it; until then such an address goes to the trace.
  void RunJavaScriptAddress(const std::string& address);
  void ScheduleRefresh();
  bool RefreshDue() const;
  // A 401 answer to the page: true when a login was given and the page is asked for again.
  bool AskLogin(const FetchedPage& page);
  // False, with a line in the trace, when the page may not send its window to `address`.
  bool PageMayGoTo(const std::string& address) const;
  bool Show(const std::string& address, AddressKind kind, const FetchedPage& page);
  void FinishTransfer();
  void StartResources();
  // Starts the transfers of those of `addresses` that are http and not yet asked for.
  void FetchAlong(const std::vector<std::string>& addresses);
  void PollResources(int waitMs);
  // Runs the page once its files are in, unless its style sheets make it too large to show.
  void CompletePage();
  // What the page's style sheets find at an address: nullopt for an http one that has not arrived.
  std::optional<FetchedPage> SheetLookup(const std::string& address) const;
  void LeavePage();
  // The page's unload handler, as the window leaves the page for another.
  void Unload();
  void RunPage();
  void CreateObject(const Node& element);
  // The title as the system shows it (its code page), and as the page or its script wrote it
  // (UTF-8, what the script reads back); a page without a title has its address for one.
  struct PageTitle {
    std::string system;
    std::optional<std::string> page;
  };
  void SetTitle(PageTitle title);
  // Reports the page's title, once: not for a page refused before it showed.
  void TellTitle();
  void RunDeferred();
  void RunScripts(std::vector<Node*> work);
  void Written(const std::string& markup);
  // A script a script wrote: the page waits for it, as it waits for what it names itself (at
  // most as long as a script may run).
  FetchedPage WaitForResource(const std::string& address);
  void ShowWrittenPage();

  PageHostCallbacks m_callbacks;
  std::unique_ptr<Bridge> m_bridge;
  std::unique_ptr<ScriptEngine> m_engine;
  std::unique_ptr<PageTransfer> m_transfer;  // the http page on its way
  struct PendingResource {
    std::string address;
    std::unique_ptr<PageTransfer> transfer;
  };
  std::vector<PendingResource> m_pendingResources;  // its http scripts, sheets and pictures on their way
  std::map<std::string, FetchedPage> m_resources;    // those that arrived (or failed)
  // What the page's http scripts, sheets and pictures may still hold together.
  std::shared_ptr<ByteAllowance> m_resourceAllowance = std::make_shared<ByteAllowance>(kMaxPageResourceBytes);
  Document m_document;
  PageStyleSheets m_styleSheets;
  std::string m_layoutSource;
  std::string m_address;
  bool m_pageFromServer = false;  // the page's address is http(s)
  std::string m_title;
  std::optional<std::string> m_pageTitle;
  std::optional<PageTitle> m_untoldTitle;  // the page's title, until it is reported
  std::vector<HostedObject> m_objects;
  std::vector<std::string> m_history;
  std::size_t m_historyIndex = 0;
  std::optional<std::string> m_pendingNavigation;
  bool m_pendingReplace = false;  // the pending navigation replaces the current entry
  bool m_pendingReload = false;
  bool m_pendingClose = false;
  bool m_pendingPrint = false;  // window.print: the window prints once the script has finished
  std::optional<std::string> m_pendingJavaScript;
  int m_pendingHistoryMove = 0;
  // The page's meta refresh: when (monotonic ms) and where ("" reloads).
  std::optional<std::pair<std::uint64_t, std::string>> m_refresh;
  ViewerStarter m_viewerStarter;
  int m_loginAsks = 0;  // logins asked for the navigation under way
  std::chrono::milliseconds m_scriptTimeLimit = kScriptTimeLimit;
  bool m_reading = false;           // the page's scripts run as it is read: what they write goes in
  std::string m_written;            // what the running script wrote while the page was read
  std::optional<std::string> m_writtenPage;  // what script wrote after: the next page
  bool m_pictureArrived = false;    // a picture the script named came after the page was laid out
  std::string m_status;
  std::string m_charset;
  // A form's POST on its way to becoming the page: the address it goes to, and its body.
  std::optional<std::pair<std::string, std::string>> m_pendingPost;
  std::optional<std::pair<Node*, bool>> m_fieldFocus;
};

}  // namespace vetra::web
