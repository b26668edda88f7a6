#include "platform/web/page_host.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/ole/control_loader.h"
#include "platform/web/document/charset.h"
#include "platform/web/document/dom_edit.h"
#include "platform/web/document/system_text.h"
#include "platform/web/document/html_writer.h"
#include "platform/web/frames/frameset.h"
#include "platform/web/images/element_pictures.h"
#include "platform/web/loading/address.h"
#include "platform/web/loading/cookie_jar.h"
#include "platform/web/loading/fetch.h"
#include "platform/web/page/page_bridge.h"
#include "platform/web/page/page_host_parts.h"
#include "platform/web/script/script_engine.h"
#include "platform/web/style/page_parse.h"

namespace vetra::web {

PageHost::PageHost(PageHostCallbacks callbacks)
    : m_callbacks(std::move(callbacks)), m_bridge(std::make_unique<Bridge>(*this))
{
  m_resourceAllowance = std::make_shared<ByteAllowance>(kMaxPageResourceBytes, m_callbacks.windowResources);
}

PageHost::~PageHost()
{
  m_transfer.reset();
  LeavePage();
}

void PageHost::Pump()
{
  // A message box of the page's own script pumps messages; its timers wait until it returns.
  if (m_engine && m_engine->Running()) return;
  if (m_transfer && m_transfer->Poll(TransferWaitMs())) FinishTransfer();
  else if (!m_pendingResources.empty()) PollResources(TransferWaitMs());
  if (m_engine) m_engine->RunDueTimers(MonotonicMs());
  if (RefreshDue()) {
    const std::string address = m_refresh->second;
    m_refresh.reset();
    if (address.empty()) Reload();
    else if (IsJavaScriptAddress(address)) RunJavaScriptAddress(address);
    else if (PageMayGoTo(address)) Navigate(address);
    return;
  }
  RunDeferred();
}

std::optional<std::uint64_t> PageHost::NextDueMs() const
{
  if (m_pendingNavigation || m_pendingHistoryMove != 0 || m_pendingReload || m_pendingClose || m_pendingJavaScript ||
      m_writtenPage || m_pendingPrint) {
    return MonotonicMs();
  }
  if (Loading()) return MonotonicMs() + kTransferPollMs;
  std::optional<std::uint64_t> due = m_engine ? m_engine->NextTimerDue() : std::nullopt;
  if (m_refresh && (!due || m_refresh->first < *due)) due = m_refresh->first;
  return due;
}

void PageHost::RunDeferred()
{
  if (m_writtenPage) {
    ShowWrittenPage();
    return;
  }
  if (m_pendingPrint) {
    // Printed before what the script asked for after it (a new page, closing the window), as the
    // print came first; the rest waits for the next turn, the window having had its say.
    m_pendingPrint = false;
    if (m_callbacks.print) {
      m_callbacks.print();
      return;
    }
    TracePage("The page asked to be printed, but it is shown in no window");
  }
  if (m_pendingClose) {
    // The window may go with its page host: nothing of this host is touched after the call.
    m_pendingClose = false;
    if (m_callbacks.closeWindow) {
      m_callbacks.closeWindow();
      return;
    }
  }
  if (m_pendingJavaScript) {
    const std::string address = *m_pendingJavaScript;
    m_pendingJavaScript.reset();
    RunJavaScriptAddress(address);
  }
  if (m_pendingNavigation) {
    const std::string address = *m_pendingNavigation;
    const bool replace = m_pendingReplace;
    m_pendingNavigation.reset();
    m_pendingHistoryMove = 0;
    m_pendingReload = false;
    NavigateTo(address, replace);
    return;
  }
  const int move = m_pendingHistoryMove;
  m_pendingHistoryMove = 0;
  if (move != 0) {
    m_pendingReload = false;
    GoBy(move);
    return;
  }
  if (m_pendingReload) {
    m_pendingReload = false;
    Reload();
  }
}

void PageHost::LeavePage()
{
  // The engine goes first, so no script can reach a control while the controls are released.
  m_engine.reset();
  for (HostedObject& object : m_objects) {
    if (object.control) object.control->ConnectEvents({});
    if (m_callbacks.objectDestroyed) m_callbacks.objectDestroyed(object);
  }
  m_objects.clear();
  m_document = Document();
  m_layoutSource.clear();
  m_styleSheets = PageStyleSheets();
  m_pendingResources.clear();
  m_resources.clear();
  m_resourceAllowance = std::make_shared<ByteAllowance>(kMaxPageResourceBytes, m_callbacks.windowResources);
  m_refresh.reset();
  m_written.clear();
  m_writtenPage.reset();
  m_pictureArrived = false;
  m_status.clear();
  m_fieldFocus.reset();
}

bool PageHost::Load(const std::string& address)
{
  m_transfer.reset();  // a page still on its way is given up for this one
  m_pendingPrint = false;  // a print the page left asked for goes with it
  Unload();
  if (m_callbacks.beforeNavigate) m_callbacks.beforeNavigate(address);
  LeavePage();
  m_address = address;
  PageAddress where = ClassifyAddress(address);
  if (where.kind == AddressKind::File && address.find('#') != std::string::npos) {
    // A part of a local page ("a.html#end"): the page's file, unless a file is named so.
    const PageAddress document = ClassifyAddress(DocumentOf(address));
    std::error_code ec;
    if (!std::filesystem::exists(where.localPath, ec) && std::filesystem::exists(document.localPath, ec)) where = document;
  }
  m_pageFromServer = where.kind == AddressKind::Http;
  std::optional<std::string> postBody;
  if (m_pendingPost && m_pendingPost->first == address) postBody = std::move(m_pendingPost->second);
  m_pendingPost.reset();
  if (where.kind == AddressKind::Http) {
    m_transfer = std::make_unique<PageTransfer>(where.url, nullptr, std::move(postBody));
    if (m_transfer->Poll()) {
      const FetchedPage page = m_transfer->Result();
      m_transfer.reset();
      return Show(address, where.kind, page);
    }
    return true;
  }
  return Show(address, where.kind, Fetch(where));
}

void PageHost::FinishTransfer()
{
  const FetchedPage page = m_transfer->Result();
  m_transfer.reset();
  Show(m_address, AddressKind::Http, page);
}

bool PageHost::AskLogin(const FetchedPage& page)
{
  // As that browser did: three tries, then the server's answer shows.
  constexpr int kMaxLoginAsks = 3;
  const std::optional<std::string> realm = BasicRealm(page.authenticate);
  if (!realm || !m_callbacks.askCredentials || m_loginAsks >= kMaxLoginAsks) return false;
  ++m_loginAsks;
  const std::string server = ServerOf(page.url.empty() ? m_address : page.url);
  // The realm is shown as the header's bytes are: the system's text, as a Korean server writes it.
  std::optional<Credentials> login = m_callbacks.askCredentials(server, *realm);
  if (!login) return false;
  SessionCredentials::Session().Remember(server, std::move(*login));
  const std::string address = m_address;
  Load(address);
  return true;
}

bool PageHost::Show(const std::string& requested, AddressKind kind, const FetchedPage& answer)
{
  if (!answer.ok && answer.status == 401) {
    if (AskLogin(answer)) return true;
    if (!answer.bytes.empty()) {
      FetchedPage denied = answer;  // what the server shows to those without a login
      denied.ok = true;
      return Show(requested, kind, denied);
    }
  }
  const FetchedPage& page = answer;
  // A server that sent the request on: the page is where it ended, for its links and script.
  const bool movedOn = kind == AddressKind::Http && page.ok && !page.url.empty() && page.url.size() <= kMaxAddressLength;
  const std::string address = movedOn ? page.url : requested;
  if (address != requested) {
    m_address = address;
    if (!m_history.empty()) m_history[m_historyIndex] = address;
  }
  if (!page.ok) {
    TracePage("Cannot open the page " + Utf8(address) + ": " + page.error);
    if (m_callbacks.navigateError) m_callbacks.navigateError(address, page.failure);
    return false;
  }
  if (kind == AddressKind::Empty) return true;  // an empty page: nothing to show or run
  std::string why;
  std::optional<Document> document = ParsePage(PageTextToUtf8(page.bytes, page.contentType), &why);
  if (!document) {
    TracePage("Cannot lay out the page " + Utf8(address) + ": " + why);
    if (m_callbacks.navigateError) m_callbacks.navigateError(address, FetchFailure::tooLarge);
    return false;
  }
  m_document = std::move(*document);
  m_charset = DeclaredCharset(page.bytes, page.contentType);
  m_styleSheets.Start(address, m_charset);
  m_layoutSource = WriteHtml(m_document);
  const bool hasTitle = m_document.FindFirst("title") != nullptr;
  m_untoldTitle = hasTitle ? PageTitle{SystemText(m_document.Title()), m_document.Title()} : PageTitle{address, std::nullopt};
  StartResources();
  if (m_pendingResources.empty()) CompletePage();
  else TellTitle();  // it shows while the page's files arrive
  return !m_layoutSource.empty();  // not when its style sheets made it too large to show
}

void PageHost::TellTitle()
{
  if (!m_untoldTitle) return;
  SetTitle(std::move(*m_untoldTitle));
  m_untoldTitle.reset();
}


void PageHost::SetTitle(PageTitle title)
{
  m_title = std::move(title.system);
  m_pageTitle = std::move(title.page);
  if (m_callbacks.titleChange) m_callbacks.titleChange(m_title);
}

}  // namespace vetra::web