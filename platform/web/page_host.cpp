#include "platform/web/page_host.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/ole/control_loader.h"
#include "platform/web/address.h"
#include "platform/web/charset.h"
#include "platform/web/dom_edit.h"
#include "platform/web/fetch.h"
#include "platform/web/html_writer.h"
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

bool IsScriptAddress(std::string_view address)
{
  return address.size() >= 11 && EqualsNoCase(address.substr(0, 11), "javascript:");
}

// The script of a "javascript:" address: its %XX escapes read.
std::string ScriptOfAddress(std::string_view address)
{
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
  void NavigateLater(const std::string& address) override
  {
    std::string target = CombineAddress(m_host.m_address, Cp949(address));
    if (m_host.PageMayGoTo(target)) m_host.m_pendingNavigation = std::move(target);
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

private:
  PageHost& m_host;
};

PageHost::PageHost(PageHostCallbacks callbacks)
    : m_callbacks(std::move(callbacks)), m_bridge(std::make_unique<Bridge>(*this))
{
}

PageHost::~PageHost()
{
  m_transfer.reset();
  LeavePage();
}

bool PageHost::Navigate(const std::string& address)
{
  if (m_engine && m_engine->Running()) {
    m_pendingNavigation = address;
    return true;
  }
  if (!m_history.empty()) m_history.resize(m_historyIndex + 1);
  m_history.push_back(address);
  m_historyIndex = m_history.size() - 1;
  m_pendingNavigation.reset();
  const std::string target = address;  // `address` may refer to the pending navigation
  return Load(target);
}

void PageHost::Stop()
{
  m_pendingNavigation.reset();
  m_pendingHistoryMove = 0;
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

bool PageHost::FollowLink(const std::string& link)
{
  if (IsScriptAddress(link)) return RunScriptAddress(link);
  const std::string target = CombineAddress(m_address, link);
  return PageMayGoTo(target) && Navigate(target);
}

bool PageHost::PageMayGoTo(const std::string& address) const
{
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
  ++m_historyIndex;
  Load(m_history[m_historyIndex]);
  return true;
}

bool PageHost::GoBack()
{
  if (m_historyIndex == 0 || m_history.empty()) return false;
  if (m_engine && m_engine->Running()) {
    m_pendingHistoryMove = -1;
    return true;
  }
  --m_historyIndex;
  Load(m_history[m_historyIndex]);
  return true;
}

void PageHost::Pump()
{
  // A message box of the page's own script pumps messages; its timers wait until it returns.
  if (m_engine && m_engine->Running()) return;
  if (m_transfer && m_transfer->Poll(TransferWaitMs())) FinishTransfer();
  else if (!m_pendingResources.empty()) PollResources(TransferWaitMs());
  if (m_engine) m_engine->RunDueTimers(MonotonicMs());
  RunDeferred();
}

std::optional<std::uint64_t> PageHost::NextDueMs() const
{
  if (m_pendingNavigation || m_pendingHistoryMove != 0 || m_writtenPage) return MonotonicMs();
  if (Loading()) return MonotonicMs() + kTransferPollMs;
  return m_engine ? m_engine->NextTimerDue() : std::nullopt;
}

void PageHost::RunDeferred()
{
  if (m_writtenPage) {
    ShowWrittenPage();
    return;
  }
  if (m_pendingNavigation) {
    const std::string address = *m_pendingNavigation;
    m_pendingNavigation.reset();
    m_pendingHistoryMove = 0;
    Navigate(address);
    return;
  }
  const int move = m_pendingHistoryMove;
  m_pendingHistoryMove = 0;
  if (move > 0) GoForward();
  else if (move < 0) GoBack();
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
  m_pendingResources.clear();
  m_resources.clear();
  m_resourceAllowance = std::make_shared<ByteAllowance>(kMaxPageResourceBytes);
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
  const PageAddress where = ClassifyAddress(address);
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

bool PageHost::Show(const std::string& address, AddressKind kind, const FetchedPage& page)
{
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
  m_layoutSource = WriteHtml(m_document);
  const bool hasTitle = m_document.FindFirst("title") != nullptr;
  SetTitle(hasTitle ? Cp949(m_document.Title()) : address);
  StartResources();
  if (m_pendingResources.empty()) CompletePage();
  return true;
}

void PageHost::StartResources()
{
  std::vector<std::string> addresses;
  m_document.ForEachElement([&](const Node& element) {
    const std::string* named = nullptr;
    if (element.IsElement("script") && IsJavaScript(element)) named = element.Attribute("src");
    else if (element.IsElement("img")) named = element.Attribute("src");
    if (named != nullptr && !named->empty()) addresses.push_back(CombineAddress(m_address, Cp949(*named)));
    if (const std::string* background = element.Attribute("background"); background && !background->empty())
      addresses.push_back(CombineAddress(m_address, Cp949(*background)));
  });
  for (const std::string& address : addresses) {
    const PageAddress where = ClassifyAddress(address);
    if (where.kind != AddressKind::Http || m_resources.contains(address)) continue;
    if (std::any_of(m_pendingResources.begin(), m_pendingResources.end(),
                    [&](const PendingResource& pending) { return pending.address == address; }))
      continue;
    m_pendingResources.push_back({address, std::make_unique<PageTransfer>(where.url, m_resourceAllowance)});
  }
  PollResources(0);
}

void PageHost::PollResources(int waitMs)
{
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
    m_resources[it->address] = result;
    it = m_pendingResources.erase(it);
    if (m_engine != nullptr) m_pictureArrived = true;  // one the script named: the page shows it now
  }
  if (m_pendingResources.empty() && m_engine == nullptr && !m_layoutSource.empty()) CompletePage();
}

void PageHost::CompletePage()
{
  if (m_engine) return;  // it ran already
  RunPage();
  if (m_callbacks.documentComplete) m_callbacks.documentComplete(m_address);
}

FetchedPage PageHost::Resource(const std::string& address) const
{
  if (const auto found = m_resources.find(address); found != m_resources.end()) return found->second;
  const PageAddress where = ClassifyAddress(address);
  if (where.kind == AddressKind::Http) return {false, {}, {}, "not fetched with the page", FetchFailure::unreachable};
  if (m_pageFromServer) {
    Trace("The page " + Utf8(m_address) + " came from a server and may not read " + Utf8(address));
    return {false, {}, {}, "a page from a server reads over http only", FetchFailure::unsupported};
  }
  return Fetch(where);
}

void PageHost::RunPage()
{
  m_engine = std::make_unique<ScriptEngine>(*m_bridge, m_scriptTimeLimit);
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

  const Node* body = m_document.FindFirst("body");
  const std::string onload = body != nullptr ? body->AttributeOr("onload") : std::string();
  m_engine->RunInlineHandler(onload, "onload", "body onload");
}

void PageHost::Unload()
{
  if (!m_engine || m_engine->Running()) return;
  const Node* body = m_document.FindFirst("body");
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
                                   : FetchedPage{false, {}, {}, "it did not come in time", FetchFailure::timedOut};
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
  if (!IsScriptAddress(address)) return false;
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
  if (!ParseHtml(source, &why)) {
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
