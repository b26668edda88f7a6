#include "platform/web/page_host.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/ole/control_loader.h"
#include "platform/web/address.h"
#include "platform/web/charset.h"
#include "platform/web/cookie_jar.h"
#include "platform/web/dom_edit.h"
#include "platform/web/fetch.h"
#include "platform/web/frames/frameset.h"
#include "platform/web/html_writer.h"
#include "platform/web/images/element_pictures.h"
#include "platform/web/script_engine.h"

namespace vetra::web {
namespace {

bool IsJavaScript(const Node& script)
{
  auto names = [](const std::string* value) {
    if (value == nullptr || value->empty()) return true;
    const std::string lower = ToLowerAscii(*value);
    return lower.find("javascript") != std::string::npos || lower.find("jscript") != std::string::npos ||
           lower.find("ecmascript") != std::string::npos;
  };
  return names(script.Attribute("language")) && names(script.Attribute("type"));
}

// "NAME(a, b)" of an event attribute: the name and the parameter list.
std::pair<std::string, std::string> SplitEventAttribute(const std::string& text)
{
  const auto open = text.find('(');
  std::string name = text.substr(0, open);
  std::erase_if(name, [](char c) { return c == ' ' || c == '\t'; });
  std::string parameters;
  if (open != std::string::npos) {
    const auto close = text.find(')', open);
    parameters = text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  }
  return {name, parameters};
}

// How often a window moves an arriving page on: often enough that a fast page is not kept waiting.
constexpr std::uint64_t kTransferPollMs = 10;

// How long one turn may wait for the network. On screen a moment, so the window stays quick; on
// the virtual clock as long as a turn lasts, so that virtual time does not run ahead of the
// server and give up on a page that is only a little slow.
int TransferWaitMs()
{
  return IsVirtualClock() ? static_cast<int>(kTransferPollMs) : 1;
}

void Trace(const std::string& utf8)
{
  win::OutputDebugStringA(Cp949(utf8 + "\r\n"));
}

bool IsJavaScriptAddress(std::string_view address)
{
  while (!address.empty() && (address.front() == ' ' || address.front() == '\t')) address.remove_prefix(1);
  return address.size() >= 11 && EqualsNoCase(address.substr(0, 11), "javascript:");
}

// The address without its fragment ("#part").
std::string_view DocumentOf(std::string_view address)
{
  return address.substr(0, address.find('#'));
}

// Says that an address was refused for its length, with only its start: the rest may be megabytes.
void TraceTooLong(const std::string& address)
{
  Trace("The address " + Utf8(address.substr(0, 80)) + "... is longer than " + std::to_string(kMaxAddressLength) +
        " characters and is not opened");
}

// The script of a "javascript:" address: its %XX escapes read.
std::string ScriptOfAddress(std::string_view address)
{
  while (!address.empty() && (address.front() == ' ' || address.front() == '\t')) address.remove_prefix(1);
  const std::string_view code = address.substr(11);
  std::string out;
  const auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '%' && i + 2 < code.size() + 0 && hex(code[i + 1]) >= 0 && hex(code[i + 2]) >= 0) {
      out += static_cast<char>(hex(code[i + 1]) * 16 + hex(code[i + 2]));
      i += 2;
    } else {
      out += code[i];
    }
  }
  return out;
}

// What a page's script may write while the page is read, and as a page after it.
constexpr std::size_t kMaxWrittenBytes = kMaxPageBytes;

}  // namespace

// The page's side of the script engine.
class PageHost::Bridge : public ScriptHost {
public:
  explicit Bridge(PageHost& host) : m_host(host) {}

  void Alert(const std::string& text) override
  {
    const std::string cp949 = Cp949(text);
    if (m_host.m_callbacks.alert) m_host.m_callbacks.alert(cp949);
    else win::OutputDebugStringA("alert: " + cp949 + "\r\n");
  }
  std::string Title() const override { return Utf8(m_host.m_title); }
  void SetTitle(const std::string& title) override { m_host.SetTitle(Cp949(title)); }
  std::string Location() const override { return Utf8(m_host.m_address); }
  void NavigateLater(const std::string& address) override { GoLater(address, false); }
  void ReplaceLater(const std::string& address) override { GoLater(address, true); }
  void ReloadLater() override { m_host.m_pendingReload = true; }
  int HistoryLength() const override { return static_cast<int>(m_host.m_history.size()); }
  void OpenWindow(const std::string& address, const std::string& target) override
  {
    if (!m_host.OpenInFrame(Cp949(address), Cp949(target))) m_host.OpenViewer(Cp949(address));
  }
  void CloseWindowLater() override { m_host.m_pendingClose = true; }
  std::string Cookie() const override
  {
    return m_host.m_pageFromServer ? Utf8(CookieJar::Session().CookiesFor(m_host.m_address, true)) : std::string();
  }
  void SetCookie(const std::string& cookie) override
  {
    if (m_host.m_pageFromServer) CookieJar::Session().Store(m_host.m_address, Cp949(cookie), true);
  }

  void GoLater(const std::string& address, bool replace)
  {
    // A UTF-8 address three times the longest is too long in any charset: it is not converted.
    if (address.size() > 3 * kMaxAddressLength) {
      Trace("The page asked for an address longer than " + std::to_string(kMaxAddressLength) +
            " characters; it is not opened");
      return;
    }
    if (IsJavaScriptAddress(address)) {
      m_host.m_pendingJavaScript = Cp949(address);
      return;
    }
    std::string target = CombineAddress(m_host.m_address, Cp949(address));
    if (!m_host.PageMayGoTo(target)) return;
    m_host.m_pendingNavigation = std::move(target);
    m_host.m_pendingReplace = replace;
  }
  void HistoryLater(int delta) override { m_host.m_pendingHistoryMove = delta; }
  win::COleControlObject* ControlAt(std::size_t index) override
  {
    return index < m_host.m_objects.size() ? m_host.m_objects[index].control.get() : nullptr;
  }
  Document* Page() override { return &m_host.m_document; }
  bool Confirm(const std::string& text) override
  {
    return m_host.m_callbacks.confirm ? m_host.m_callbacks.confirm(Cp949(text)) : false;
  }
  std::optional<std::string> Prompt(const std::string& text, const std::string& value) override
  {
    if (!m_host.m_callbacks.prompt) return std::nullopt;
    const std::optional<std::string> answer = m_host.m_callbacks.prompt(Cp949(text), Cp949(value));
    return answer ? std::optional<std::string>(Utf8(*answer)) : std::nullopt;
  }
  void SetStatus(const std::string& text) override
  {
    m_host.m_status = Cp949(text);
    if (m_host.m_callbacks.statusChange) m_host.m_callbacks.statusChange(m_host.m_status);
  }
  void Write(const std::string& markup) override { m_host.Written(markup); }
  WindowRelatives* Relatives() override { return m_host.m_callbacks.relatives; }
  ScreenSize Screen() const override
  {
    return m_host.m_callbacks.screenSize ? m_host.m_callbacks.screenSize() : ScreenSize{};
  }
  void SubmitForm(Node& form) override { m_host.SubmitForm(form, nullptr, {}, false); }
  void FocusField(Node& field, bool selectText) override
  {
    field.pinned = true;  // held until the window has taken the request
    m_host.m_fieldFocus.emplace(&field, selectText);
  }
  void WantPicture(const std::string& address) override
  {
    const std::string target = CombineAddress(m_host.m_address, Cp949(address));
    const PageAddress where = ClassifyAddress(target);
    if (where.kind != AddressKind::Http || m_host.m_resources.contains(target)) return;
    if (std::any_of(m_host.m_pendingResources.begin(), m_host.m_pendingResources.end(),
                    [&](const PendingResource& pending) { return pending.address == target; }))
      return;
    m_host.m_pendingResources.push_back({target, std::make_unique<PageTransfer>(where.url, m_host.m_resourceAllowance)});
  }
  bool UserAskedToStop() override { return m_host.m_callbacks.userAskedToStop && m_host.m_callbacks.userAskedToStop(); }

private:
  PageHost& m_host;
};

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

bool PageHost::Navigate(const std::string& address)
{
  return NavigateTo(address, false);
}

bool PageHost::NavigateTo(const std::string& address, bool replace)
{
  if (address.size() > kMaxAddressLength) {
    TraceTooLong(address);
    if (m_callbacks.navigateError) m_callbacks.navigateError(address.substr(0, kMaxAddressLength), FetchFailure::unsupported);
    return false;
  }
  if (m_engine && m_engine->Running()) {
    m_pendingNavigation = address;
    m_pendingReplace = replace;
    return true;
  }
  const std::string target = address;  // `address` may refer to the pending navigation
  m_pendingNavigation.reset();
  m_loginAsks = 0;
  if (replace && !m_history.empty()) {
    m_history[m_historyIndex] = target;
  } else {
    if (!m_history.empty()) m_history.resize(m_historyIndex + 1);
    m_history.push_back(target);
    if (m_history.size() > kMaxHistoryEntries) m_history.erase(m_history.begin());
    m_historyIndex = m_history.size() - 1;
  }
  // Another part of the page that is shown (its fragment): the page stays as it is.
  if (m_engine && !Loading() && target.find('#') != std::string::npos && DocumentOf(target) == DocumentOf(m_address)) {
    m_address = target;
    if (m_callbacks.partOfPage) m_callbacks.partOfPage(m_address);
    return true;
  }
  return Load(target);
}

void PageHost::Stop()
{
  m_pendingNavigation.reset();
  m_pendingPost.reset();  // else a later visit to its address would send the stopped form
  m_pendingHistoryMove = 0;
  m_pendingReload = false;
  m_refresh.reset();
  if (!m_pendingResources.empty()) {
    // The page is in: it shows, and runs, without what had not arrived.
    Trace("Stopped loading the scripts and pictures of " + Utf8(m_address));
    m_pendingResources.clear();
    CompletePage();
    return;
  }
  if (!m_transfer) return;
  m_transfer.reset();
  Trace("Stopped loading " + Utf8(m_address));
  if (m_callbacks.navigateError) m_callbacks.navigateError(m_address, FetchFailure::stopped);
}

bool PageHost::FollowLink(const std::string& link, const std::string& target)
{
  if (IsJavaScriptAddress(link)) return RunScriptAddress(link);
  const std::string window = TargetWindow(target);
  if (OpenInFrame(link, window)) return true;
  if (IsWindowOfItsOwn(window)) {
    OpenViewer(link);
    return true;
  }
  const std::string address = CombineAddress(m_address, link);
  return PageMayGoTo(address) && Navigate(address);
}

bool IsWindowOfItsOwn(const std::string& window)
{
  // "_blank", or a name no frame of this window has (OpenInFrame has taken the frames' names).
  return !window.empty() && !EqualsNoCase(window, "_self") && !EqualsNoCase(window, "_top") &&
         !EqualsNoCase(window, "_parent");
}

std::string PageHost::TargetWindow(const std::string& target) const
{
  // A link or form without a target of its own goes where the page's <base target> says.
  if (!target.empty()) return target;
  const Node* base = m_document.FindFirst("base");
  return base != nullptr ? Cp949(base->AttributeOr("target")) : std::string();
}

bool PageHost::OpenInFrame(const std::string& link, const std::string& target, const std::optional<std::string>& postBody)
{
  if (target.empty() || EqualsNoCase(target, "_self") || EqualsNoCase(target, "_blank") || !m_callbacks.navigateTarget)
    return false;
  const std::string address = CombineAddress(m_address, link);
  if (!PageMayGoTo(address)) return true;  // refused, wherever it was to go
  return m_callbacks.navigateTarget(target, address, postBody);
}

void PageHost::OpenViewer(const std::string& address)
{
  if (address.empty()) {
    Trace("The page asked for a new window without an address; none is opened");
    return;
  }
  const std::string target = CombineAddress(m_address, address);
  if (!PageMayGoTo(target)) return;
  const AddressKind kind = ClassifyAddress(target).kind;
  if (kind != AddressKind::Http && kind != AddressKind::File) {
    Trace("The page asked for a new window on " + Utf8(target) + ", which the viewer does not open");
    return;
  }
  m_viewerStarter.Start(target, MonotonicMs());
}

void PageHost::RunJavaScriptAddress(const std::string& address)
{
  RunScriptAddress(address);
}

void PageHost::Reload()
{
  if (m_address.empty()) return;
  const std::string address = m_address;
  m_loginAsks = 0;
  Load(address);
}

bool PageHost::GoBy(int delta)
{
  const long long index = static_cast<long long>(m_historyIndex) + delta;
  if (delta == 0 || m_history.empty() || index < 0 || index >= static_cast<long long>(m_history.size())) return false;
  m_historyIndex = static_cast<std::size_t>(index);
  const std::string address = m_history[m_historyIndex];
  m_loginAsks = 0;
  Load(address);
  return true;
}

void PageHost::ScheduleRefresh()
{
  m_refresh.reset();
  const std::optional<MetaRefresh> refresh = FindMetaRefresh(m_document);
  if (!refresh) return;
  std::string address;
  if (!refresh->address.empty()) {
    address = CombineAddress(m_address, Cp949(refresh->address));
    if (address == m_address) address.clear();
  }
  m_refresh.emplace(MonotonicMs() + refresh->delayMs, std::move(address));
}

bool PageHost::RefreshDue() const
{
  return m_refresh && !Loading() && m_refresh->first <= MonotonicMs();
}

bool PageHost::PageMayGoTo(const std::string& address) const
{
  if (address.size() > kMaxAddressLength) {
    TraceTooLong(address);
    return false;
  }
  if (!m_pageFromServer || ClassifyAddress(address).kind != AddressKind::File) return true;
  Trace("The page " + Utf8(m_address) + " came from a server and may not open the local file " + Utf8(address));
  return false;
}

bool PageHost::GoForward()
{
  if (m_historyIndex + 1 >= m_history.size()) return false;
  if (m_engine && m_engine->Running()) {
    m_pendingHistoryMove = 1;
    return true;
  }
  return GoBy(1);
}

bool PageHost::GoBack()
{
  if (m_historyIndex == 0 || m_history.empty()) return false;
  if (m_engine && m_engine->Running()) {
    m_pendingHistoryMove = -1;
    return true;
  }
  return GoBy(-1);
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
      m_writtenPage) {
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
    Trace("Cannot open the page " + Utf8(address) + ": " + page.error);
    if (m_callbacks.navigateError) m_callbacks.navigateError(address, page.failure);
    return false;
  }
  if (kind == AddressKind::Empty) return true;  // an empty page: nothing to show or run
  std::string why;
  std::optional<Document> document = ParseHtml(PageTextToUtf8(page.bytes, page.contentType), &why);
  if (!document) {
    Trace("Cannot lay out the page " + Utf8(address) + ": " + why);
    if (m_callbacks.navigateError) m_callbacks.navigateError(address, FetchFailure::tooLarge);
    return false;
  }
  m_document = std::move(*document);
  m_charset = DeclaredCharset(page.bytes, page.contentType);
  m_styleSheets.Start(address, m_charset);
  m_layoutSource = WriteHtml(m_document);
  const bool hasTitle = m_document.FindFirst("title") != nullptr;
  m_untoldTitle = hasTitle ? Cp949(m_document.Title()) : address;
  StartResources();
  if (m_pendingResources.empty()) CompletePage();
  else TellTitle();  // it shows while the page's files arrive
  return !m_layoutSource.empty();  // not when its style sheets made it too large to show
}

void PageHost::TellTitle()
{
  if (!m_untoldTitle) return;
  SetTitle(*m_untoldTitle);
  m_untoldTitle.reset();
}

void PageHost::StartResources()
{
  std::vector<std::string> addresses;
  PagePictureCollector pictures([&](const std::string& written) { return CombineAddress(m_address, Cp949(written)); });
  m_document.ForEachElement([&](const Node& element) {
    const std::string* named = nullptr;
    if (element.IsElement("script") && IsJavaScript(element)) named = element.Attribute("src");
    if (named != nullptr && !named->empty()) addresses.push_back(CombineAddress(m_address, Cp949(*named)));
    for (std::string& address : pictures.Add(element)) addresses.push_back(std::move(address));
  });
  if (pictures.LeftOut())
    Trace("The page " + Utf8(m_address) + " names more than " + std::to_string(kMaxPagePictures) + " pictures: the rest are not loaded");
  for (std::string& address : m_styleSheets.Wanted(m_document, [this](const std::string& a) { return SheetLookup(a); }))
    addresses.push_back(std::move(address));
  FetchAlong(addresses);
  PollResources(0);
}

void PageHost::FetchAlong(const std::vector<std::string>& addresses)
{
  for (const std::string& address : addresses) {
    const PageAddress where = ClassifyAddress(address);
    if (where.kind != AddressKind::Http || m_resources.contains(address)) continue;
    if (std::any_of(m_pendingResources.begin(), m_pendingResources.end(),
                    [&](const PendingResource& pending) { return pending.address == address; }))
      continue;
    m_pendingResources.push_back({address, std::make_unique<PageTransfer>(where.url, m_resourceAllowance)});
  }
}

void PageHost::PollResources(int waitMs)
{
  bool sheetArrived = false;
  for (auto it = m_pendingResources.begin(); it != m_pendingResources.end();) {
    // One wait for the network per turn is enough: the others are looked at as they stand.
    const bool arrived = it->transfer->Poll(waitMs);
    waitMs = 0;
    if (!arrived) {
      ++it;
      continue;
    }
    const FetchedPage& result = it->transfer->Result();
    if (!result.ok) Trace("Cannot load " + Utf8(it->address) + ": " + result.error);
    sheetArrived = sheetArrived || m_styleSheets.Awaits(it->address);
    m_resources[it->address] = result;
    it = m_pendingResources.erase(it);
    if (m_engine != nullptr) m_pictureArrived = true;  // one the script named: the page shows it now
  }
  // An arrived style sheet may name further sheets and pictures.
  if (sheetArrived && !m_layoutSource.empty())
    FetchAlong(m_styleSheets.Wanted(m_document, [this](const std::string& a) { return SheetLookup(a); }));
  if (m_pendingResources.empty() && m_engine == nullptr && !m_layoutSource.empty()) CompletePage();
}

void PageHost::CompletePage()
{
  if (m_engine || m_layoutSource.empty()) return;  // it ran already, or was refused
  std::string why;
  if (!m_styleSheets.Apply(m_document, [this](const std::string& a) { return SheetLookup(a); }, kPageLimits,
                           m_layoutSource, why)) {
    Trace("Cannot lay out the page " + Utf8(m_address) + ": " + why);
    LeavePage();
    if (m_callbacks.navigateError) m_callbacks.navigateError(m_address, FetchFailure::tooLarge);
    return;
  }
  TellTitle();
  RunPage();
  ScheduleRefresh();
  if (m_callbacks.documentComplete) m_callbacks.documentComplete(m_address);
}

std::optional<FetchedPage> PageHost::SheetLookup(const std::string& address) const
{
  if (ClassifyAddress(address).kind == AddressKind::Http && !m_resources.contains(address)) return std::nullopt;
  return Resource(address);
}

FetchedPage PageHost::Resource(const std::string& address) const
{
  if (const auto found = m_resources.find(address); found != m_resources.end()) return found->second;
  const PageAddress where = ClassifyAddress(address);
  if (where.kind == AddressKind::Http) return FailedFetch("not fetched with the page", FetchFailure::unreachable);
  if (m_pageFromServer) {
    Trace("The page " + Utf8(m_address) + " came from a server and may not read " + Utf8(address));
    return FailedFetch("a page from a server reads over http only", FetchFailure::unsupported);
  }
  return Fetch(where);
}

void PageHost::RunPage()
{
  m_engine = std::make_unique<ScriptEngine>(*m_bridge, m_scriptTimeLimit);
  if (m_callbacks.windowScriptMemory) m_engine->Heap().ShareWindow(m_callbacks.windowScriptMemory);
  const ScriptEngine::Turn loading(*m_engine);  // the page's scripts share one turn's time
  m_document.ForEachElement([&](const Node& element) {
    if (!element.IsElement("object")) m_engine->BindElement(element);
    if (element.IsElement("script") && element.Attribute("for") && element.Attribute("event") &&
        IsJavaScript(element)) {
      const auto [name, parameters] = SplitEventAttribute(*element.Attribute("event"));
      m_engine->AddEventHandler(*element.Attribute("for"), name, parameters, element.TextContent());
    }
  });

  // OBJECT elements and script blocks in document order, as the page is read.
  std::vector<Node*> work;
  for (Node* element = &m_document.Root(); (element = NextElement(*element)) != nullptr;) {
    if (element->IsElement("object") || element->IsElement("script")) work.push_back(element);
  }
  m_reading = true;
  RunScripts(std::move(work));
  m_reading = false;

  // Each picture with a handler hears whether it came, before the page hears that it is whole.
  std::vector<Node*> pictures;
  for (Node* element = &m_document.Root(); (element = NextElement(*element)) != nullptr;) {
    if (element->IsElement("img") && (element->Attribute("onload") || element->Attribute("onerror")))
      pictures.push_back(element);
  }
  for (Node* picture : pictures) {
    if (!InTree(*picture)) continue;  // an earlier handler took it out
    const std::string source = picture->AttributeOr("src");
    const bool came = !source.empty() && Resource(CombineAddress(m_address, Cp949(source))).ok;
    m_engine->FireEvent(*picture, DomEvent{came ? "load" : "error"});
  }

  if (TopFrameset(m_document) != nullptr) return;  // its onload waits for its frames (FramesLoaded)
  const Node* body = m_document.FindFirst("body");
  const std::string onload = body != nullptr ? body->AttributeOr("onload") : std::string();
  m_engine->RunInlineHandler(onload, "onload", "body onload");
}

void PageHost::FramesLoaded()
{
  const Node* frameset = TopFrameset(m_document);
  if (!m_engine || m_engine->Running() || frameset == nullptr) return;
  const ScriptEngine::Turn loaded(*m_engine);
  m_engine->RunInlineHandler(frameset->AttributeOr("onload"), "onload", "frameset onload");
}

void PageHost::Unload()
{
  if (!m_engine || m_engine->Running()) return;
  // A frameset page's frameset stands in place of its body, with its handlers.
  const Node* body = TopFrameset(m_document);
  if (body == nullptr) body = m_document.FindFirst("body");
  const std::string onunload = body != nullptr ? body->AttributeOr("onunload") : std::string();
  {
    const ScriptEngine::Turn leaving(*m_engine);
    m_engine->RunInlineHandler(onunload, "onunload", "body onunload");
  }
  // The page is being left: where its unload handler would send it no longer counts.
  m_pendingNavigation.reset();
  m_pendingHistoryMove = 0;
  m_writtenPage.reset();
}

void PageHost::RunScripts(std::vector<Node*> work)
{
  std::size_t scriptNumber = 0;
  bool wrote = false;
  for (std::size_t next = 0; next < work.size(); ++next) {
    Node& element = *work[next];
    if (element.IsElement("object")) {
      CreateObject(element);
      continue;
    }
    if (element.Attribute("for")) continue;
    ++scriptNumber;
    if (!IsJavaScript(element)) {
      Trace("Script block " + std::to_string(scriptNumber) + " is not JavaScript and is skipped");
      continue;
    }
    const std::string origin = "script " + std::to_string(scriptNumber);
    if (const std::string* source = element.Attribute("src"); source && !source->empty()) {
      const std::string address = CombineAddress(m_address, Cp949(*source));
      const FetchedPage script = ClassifyAddress(address).kind == AddressKind::Http ? WaitForResource(address) : Resource(address);
      if (!script.ok) Trace("Cannot read the script " + Utf8(address) + ": " + script.error);
      else m_engine->Run(PageTextToUtf8(script.bytes, script.contentType), Utf8(address));
    } else {
      m_engine->Run(element.TextContent(), origin);
    }
    if (m_written.empty()) continue;
    // What the script wrote takes its place: read next, its own scripts run in their turn.
    std::string why;
    const std::vector<Node*> inserted = InsertHtmlAfter(m_document, element, std::exchange(m_written, {}), &why);
    if (inserted.empty() && !why.empty()) Trace("What a script wrote is not read: " + why);
    std::vector<Node*> written;
    const std::function<void(Node&)> visit = [&](Node& node) {
      if (node.type != Node::Type::Element) return;
      m_engine->BindElement(node);
      if (node.IsElement("object") || node.IsElement("script")) written.push_back(&node);
      for (auto& child : node.children) visit(*child);
    };
    for (Node* node : inserted) visit(*node);
    work.insert(work.begin() + static_cast<std::ptrdiff_t>(next) + 1, written.begin(), written.end());
    wrote = true;
  }
  // The pictures of what was written come as the page's own do (the window reads the written
  // page when it lays it out: Changes).
  if (wrote) StartResources();
}

FetchedPage PageHost::WaitForResource(const std::string& address)
{
  if (!m_resources.contains(address)) {
    auto pending = std::find_if(m_pendingResources.begin(), m_pendingResources.end(),
                                [&](const PendingResource& p) { return p.address == address; });
    if (pending == m_pendingResources.end()) {
      m_pendingResources.push_back({address, std::make_unique<PageTransfer>(ClassifyAddress(address).url, m_resourceAllowance)});
      pending = std::prev(m_pendingResources.end());
    }
    const auto giveUp = std::chrono::steady_clock::now() + m_scriptTimeLimit;
    bool arrived = false;
    while (!(arrived = pending->transfer->Poll(static_cast<int>(kTransferPollMs))) &&
           std::chrono::steady_clock::now() < giveUp) {
    }
    m_resources[address] = arrived ? pending->transfer->Result()
                                   : FailedFetch("it did not come in time", FetchFailure::timedOut);
    m_pendingResources.erase(pending);
  }
  return Resource(address);
}

void PageHost::Written(const std::string& markup)
{
  std::string& to = m_reading ? m_written : m_writtenPage.emplace(m_writtenPage.value_or(std::string()));
  if (to.size() + markup.size() > kMaxWrittenBytes) {
    Trace("A script of " + Utf8(m_address) + " wrote more than " + std::to_string(kMaxWrittenBytes / (1024 * 1024)) +
          " MB: the rest is dropped");
    return;
  }
  to += markup;
}

void PageHost::ShowWrittenPage()
{
  std::string markup = std::move(*m_writtenPage);
  m_writtenPage.reset();
  const std::string address = m_address;
  const bool fromServer = m_pageFromServer;
  Unload();
  if (m_callbacks.beforeNavigate) m_callbacks.beforeNavigate(address);
  LeavePage();
  m_address = address;
  m_pageFromServer = fromServer;
  FetchedPage page;
  page.ok = true;
  page.bytes = std::move(markup);
  page.contentType = "text/html; charset=utf-8";
  Show(address, ClassifyAddress(address).kind == AddressKind::Empty ? AddressKind::File : ClassifyAddress(address).kind, page);
}

bool PageHost::FireEvent(Node& target, const DomEvent& event)
{
  if (!m_engine || m_engine->Running()) return true;
  const bool allowed = m_engine->FireEvent(target, event);
  if (m_writtenPage) ShowWrittenPage();
  return allowed;
}

bool PageHost::RunScriptAddress(const std::string& address)
{
  if (!IsJavaScriptAddress(address)) return false;
  if (!m_engine || m_engine->Running()) return true;
  {
    const ScriptEngine::Turn turn(*m_engine);
    m_engine->Run(Utf8(ScriptOfAddress(address)), "javascript: address");
  }
  if (m_writtenPage) ShowWrittenPage();
  return true;
}

Document::Changes PageHost::TakeChanges()
{
  Document::Changes changes = m_document.TakeChanges();
  if (std::exchange(m_pictureArrived, false)) changes.tree = true;
  const bool styled = std::any_of(changes.attributes.begin(), changes.attributes.end(),
                                  [](const auto& change) { return change.second == "style"; });
  if (!changes.tree && !styled) return changes;
  std::string source = WriteHtml(m_document);
  std::string why;
  // The changed page is read as the layout will read it, its linked and imported sheets in place.
  if (!ParseHtml(source, &why) ||
      !m_styleSheets.Apply(m_document, [this](const std::string& a) { return SheetLookup(a); }, kPageLimits, source, why)) {
    Trace("A script made the page " + Utf8(m_address) + " past what the viewer lays out (" + why +
          "): it shows as it was");
    return {};
  }
  m_layoutSource = std::move(source);
  if (changes.tree) changes.attributes.clear();
  return changes;
}

Node* PageHost::ElementAt(const std::vector<std::size_t>& path)
{
  return ElementAtPath(m_document, path);
}

void PageHost::CreateObject(const Node& element)
{
  HostedObject object;
  object.element.id = Cp949(element.AttributeOr("id"));
  object.element.classId = Cp949(element.AttributeOr("classid"));
  object.element.width = std::atoi(element.AttributeOr("width").c_str());
  object.element.height = std::atoi(element.AttributeOr("height").c_str());
  object.element.node = &element;
  std::string error;
  try {
    object.control = m_callbacks.createControl
                         ? m_callbacks.createControl(object.element)
                         : win::ControlLoader::Create(object.element.classId, &error);
  } catch (const std::exception& e) {
    error = e.what();
    object.control.reset();
  }
  if (!object.control) {
    Trace("Cannot create the control " + Utf8(object.element.classId) +
          (error.empty() ? std::string() : ": " + error));
  }

  // As a browser does, a control is scripted only when it declares itself safe for it.
  if (object.control && win::FAILED(object.control->ObjectSafety().SetInterfaceSafetyOptions(
                            win::IID_IDispatch, win::INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                            win::INTERFACESAFE_FOR_UNTRUSTED_CALLER))) {
    Trace("The control " + Utf8(object.element.classId) + " is not safe for scripting");
    object.control.reset();
  }

  const_cast<Node&>(element).pinned = true;  // the hosted object keeps its element
  const std::size_t index = m_objects.size();
  m_objects.push_back(std::move(object));
  HostedObject& hosted = m_objects.back();
  if (hosted.control) {
    const std::string id = element.AttributeOr("id");
    hosted.control->ConnectEvents(
        [this, id](win::DISPID, std::string_view name, std::span<const win::COleVariant> args) {
          if (!m_engine) return;
          m_engine->DispatchEvent(id, name, args);
          if (m_callbacks.scheduleChanged) m_callbacks.scheduleChanged();
        });
    if (m_callbacks.objectCreated) m_callbacks.objectCreated(hosted);
    m_engine->BindControl(element, index);
  } else {
    m_engine->BindElement(element);
  }
}

void PageHost::SetTitle(const std::string& titleCp949)
{
  m_title = titleCp949;
  if (m_callbacks.titleChange) m_callbacks.titleChange(m_title);
}

}  // namespace vetra::web
