// The page's script: its blocks run in order, what they write, the events and controls they reach.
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
#include "platform/web/document/html_writer.h"
#include "platform/web/frames/frameset.h"
#include "platform/web/images/element_pictures.h"
#include "platform/web/loading/address.h"
#include "platform/web/loading/cookie_jar.h"
#include "platform/web/loading/fetch.h"
#include "platform/web/page/page_bridge.h"
#include "platform/web/page/page_host_parts.h"
#include "platform/web/script/script_engine.h"

namespace vetra::web {
namespace {

// "NAME(a, b)" of an event attribute: the name and the parameter list.
std::pair<std::string, std::string> SplitEventAttribute(const std::string& text)
{
  // For example, "doIt (a, b)" gives "doIt" and "a, b". Without "(" the whole text, its spaces and
  // tabs removed, is the name. Without ")" the parameters run to the end.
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

// The script of a "javascript:" address: its %XX escapes read.
std::string ScriptOfAddress(std::string_view address)
{
  while (!address.empty() && (address.front() == ' ' || address.front() == '\t')) address.remove_prefix(1);
  // The first 11 characters are the "javascript:" scheme; RunScriptAddress checks
  // IsJavaScriptAddress before calling this.
  const std::string_view code = address.substr(11);
  std::string out;
  const auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // "%41" becomes the one byte 4*16+1 = 65, while a "%" without two hex digits after it, as in
  // "%4" or "%zz", is kept as it is.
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

void PageHost::RunPage()
{
  // Each page gets a new engine; the window's shared script memory, when given, is shared into its
  // heap.
  m_engine = std::make_unique<ScriptEngine>(*m_bridge, m_scriptTimeLimit);
  if (m_callbacks.windowScriptMemory) m_engine->Heap().ShareWindow(m_callbacks.windowScriptMemory);
  const ScriptEngine::Turn loading(*m_engine);  // the page's scripts share one turn's time
  m_document.ForEachElement([&](const Node& element) {
    // OBJECT elements are bound later by CreateObject, as a control or, failing that, as a plain
    // element.
    if (!element.IsElement("object")) m_engine->BindElement(element);
    // A script with both FOR and EVENT becomes a handler and is not run as a block: RunScripts
    // skips it.
    if (element.IsElement("script") && element.Attribute("for") && element.Attribute("event") &&
        IsJavaScript(element)) {
      const auto [name, parameters] = SplitEventAttribute(*element.Attribute("event"));
      m_engine->AddEventHandler(*element.Attribute("for"), name, parameters, element.TextContent());
    }
  });

  // OBJECT elements and script blocks in document order, as the page is read.
  std::vector<Node*> work;
  // The list is built before anything runs. Elements written by scripts are added by RunScripts,
  // and none of them are found by walking the tree again.
  for (Node* element = &m_document.Root(); (element = NextElement(*element)) != nullptr;) {
    if (element->IsElement("object") || element->IsElement("script")) work.push_back(element);
  }
  // While this flag is set, Written collects into m_written, which is inserted after the block
  // that wrote it, instead of into a new page.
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
    // A picture without SRC, or whose fetch failed or never arrived, gets "error".
    const bool came = !source.empty() && Resource(CombineAddress(m_address, Cp949(source))).ok;
    m_engine->FireEvent(*picture, DomEvent{came ? "load" : "error"});
  }

  if (TopFrameset(m_document) != nullptr) return;  // its onload waits for its frames (FramesLoaded)
  const Node* body = m_document.FindFirst("body");
  const std::string onload = body != nullptr ? body->AttributeOr("onload") : std::string();
  // The body's onload runs in a turn of its own, after every picture event.
  m_engine->RunInlineHandler(onload, "onload", "body onload");
}

void PageHost::FramesLoaded()
{
  const Node* frameset = TopFrameset(m_document);
  // FramesLoaded does nothing while a script runs, before the page has run, or when the page has
  // no frameset.
  if (!m_engine || m_engine->Running() || frameset == nullptr) return;
  const ScriptEngine::Turn loaded(*m_engine);
  m_engine->RunInlineHandler(frameset->AttributeOr("onload"), "onload", "frameset onload");
}

void PageHost::Unload()
{
  // Unload is skipped while a script is running, and before any page has run.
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
  // A page the unload handler wrote is dropped too, so it never replaces the next page.
  m_writtenPage.reset();
}

void PageHost::RunScripts(std::vector<Node*> work)
{
  // FOR blocks are not counted, but blocks that are not JavaScript are, so "script 3" is the third
  // block in the page.
  std::size_t scriptNumber = 0;
  bool wrote = false;
  for (std::size_t next = 0; next < work.size(); ++next) {
    Node& element = *work[next];
    if (element.IsElement("object")) {
      CreateObject(element);
      continue;
    }
    // These blocks were registered as event handlers in RunPage.
    if (element.Attribute("for")) continue;
    ++scriptNumber;
    if (!IsJavaScript(element)) {
      TracePage("Script block " + std::to_string(scriptNumber) + " is not JavaScript and is skipped");
      continue;
    }
    const std::string origin = "script " + std::to_string(scriptNumber);
    if (const std::string* source = element.Attribute("src"); source && !source->empty()) {
      const std::string address = CombineAddress(m_address, Cp949(*source));
      // An external http script is waited for, so the blocks still run in document order; any
      // other address is read directly.
      const FetchedPage script = ClassifyAddress(address).kind == AddressKind::Http ? WaitForResource(address) : Resource(address);
      if (!script.ok) TracePage("Cannot read the script " + Utf8(address) + ": " + script.error);
      else m_engine->Run(PageTextToUtf8(script.bytes, script.contentType), Utf8(address));
    } else {
      m_engine->Run(element.TextContent(), origin);
    }
    // A block that wrote nothing leaves the list as it is.
    if (m_written.empty()) continue;
    // What the script wrote takes its place: read next, its own scripts run in their turn.
    std::string why;
    // The exchange empties m_written, so the next block's writing starts fresh.
    const std::vector<Node*> inserted = InsertHtmlAfter(m_document, element, std::exchange(m_written, {}), &why);
    if (inserted.empty() && !why.empty()) TracePage("What a script wrote is not read: " + why);
    std::vector<Node*> written;
    // The visit binds each written element and gathers its OBJECT and SCRIPT elements, nested ones
    // included, in document order.
    const std::function<void(Node&)> visit = [&](Node& node) {
      if (node.type != Node::Type::Element) return;
      m_engine->BindElement(node);
      if (node.IsElement("object") || node.IsElement("script")) written.push_back(&node);
      for (auto& child : node.children) visit(*child);
    };
    for (Node* node : inserted) visit(*node);
    // Inserting right after the current block makes the written blocks run next. Example: [s1, s2]
    // where s1 writes w gives [s1, w, s2].
    work.insert(work.begin() + static_cast<std::ptrdiff_t>(next) + 1, written.begin(), written.end());
    wrote = true;
  }
  // The pictures of what was written come as the page's own do (the window reads the written
  // page when it lays it out: Changes).
  if (wrote) StartResources();
}


void PageHost::Written(const std::string& markup)
{
  // After reading, writing gathers a whole new page in m_writtenPage. Emplacing its own value
  // keeps what earlier writes gathered.
  std::string& to = m_reading ? m_written : m_writtenPage.emplace(m_writtenPage.value_or(std::string()));
  // Only the piece that would pass the limit is dropped; what came before stays, and a later,
  // smaller piece can still fit.
  if (to.size() + markup.size() > kMaxWrittenBytes) {
    TracePage("A script of " + Utf8(m_address) + " wrote more than " + std::to_string(kMaxWrittenBytes / (1024 * 1024)) +
              " MB: the rest is dropped");
    return;
  }
  to += markup;
}

void PageHost::ShowWrittenPage()
{
  // Every caller checks m_writtenPage first, so it holds a value here.
  std::string markup = std::move(*m_writtenPage);
  m_writtenPage.reset();
  // The written page takes the current page's address and its from-server standing, so PageMayGoTo
  // and Resource treat it as they did that page.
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
  // An Empty kind would make Show return before parsing, so it is shown as a file page.
  Show(address, ClassifyAddress(address).kind == AddressKind::Empty ? AddressKind::File : ClassifyAddress(address).kind, page);
}

bool PageHost::FireEvent(Node& target, const DomEvent& event)
{
  // While a script runs, the event is not dispatched and is reported as allowed.
  if (!m_engine || m_engine->Running()) return true;
  const bool allowed = m_engine->FireEvent(target, event);
  // A page that the handler wrote replaces this one at once.
  if (m_writtenPage) ShowWrittenPage();
  return allowed;
}

bool PageHost::RunScriptAddress(const std::string& address)
{
  if (!IsJavaScriptAddress(address)) return false;
  // True means the address was taken as handled even when it did not run, because there is no page
  // engine or a script is running.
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
  // An arrived picture counts as a tree change, so the layout reads the page again.
  if (std::exchange(m_pictureArrived, false)) changes.tree = true;
  const bool styled = std::any_of(changes.attributes.begin(), changes.attributes.end(),
                                  [](const auto& change) { return change.second == "style"; });
  // Without a tree change or a style attribute change, the page is not written out again.
  if (!changes.tree && !styled) return changes;
  std::string source = WriteHtml(m_document);
  std::string why;
  // The changed page is read as the layout will read it, its linked and imported sheets in place.
  if (!ParseHtml(source, &why) ||
      !m_styleSheets.Apply(m_document, [this](const std::string& a) { return SheetLookup(a); }, kPageLimits, source, why)) {
    TracePage("A script made the page " + Utf8(m_address) + " past what the viewer lays out (" + why +
              "): it shows as it was");
    // Empty changes keep the window on the previous layout source.
    return {};
  }
  m_layoutSource = std::move(source);
  // After a tree change the layout reads the whole page again, so changes to single attributes are
  // dropped.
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
  // atoi takes the leading digits, so "50%" gives 50, and anything else gives 0.
  object.element.width = std::atoi(element.AttributeOr("width").c_str());
  object.element.height = std::atoi(element.AttributeOr("height").c_str());
  object.element.node = &element;
  std::string error;
  try {
    // The window's own createControl callback takes the place of the loader when it is given; an
    // exception from either counts as a failure.
    object.control = m_callbacks.createControl
                         ? m_callbacks.createControl(object.element)
                         : win::ControlLoader::Create(object.element.classId, &error);
  } catch (const std::exception& e) {
    error = e.what();
    object.control.reset();
  }
  if (!object.control) {
    TracePage("Cannot create the control " + Utf8(object.element.classId) +
              (error.empty() ? std::string() : ": " + error));
  }

  // As a browser does, a control is scripted only when it declares itself safe for it.
  if (object.control && win::FAILED(object.control->ObjectSafety().SetInterfaceSafetyOptions(
                            win::IID_IDispatch, win::INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                            win::INTERFACESAFE_FOR_UNTRUSTED_CALLER))) {
    TracePage("The control " + Utf8(object.element.classId) + " is not safe for scripting");
    object.control.reset();
  }

  // The element is pinned even when no control was made.
  const_cast<Node&>(element).pinned = true;  // the hosted object keeps its element
  // The index is the object's place in m_objects, and BindControl uses it to find the object.
  const std::size_t index = m_objects.size();
  m_objects.push_back(std::move(object));
  // The reference is taken after push_back, when the object is in its final place.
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
    // Without a control, scripts see the OBJECT as a plain element.
    m_engine->BindElement(element);
  }
}

}  // namespace vetra::web
