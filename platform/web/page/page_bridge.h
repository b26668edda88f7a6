/*
 * Implements the script engine's host calls by reading and changing the page host's state,
 * converting between the engine's UTF-8 and the system text the host keeps. Navigation, reload,
 * close, print and history moves only set pending fields, which the host acts on later. Alerts,
 * prompts, cookies and picture requests are handled at once through the host's callbacks, the
 * session cookie jar or the pending resource list.
 */
#pragma once
// The page's side of the script engine: what the page's script asks of the page host.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/web/document/system_text.h"
#include "platform/web/loading/address.h"
#include "platform/web/loading/cookie_jar.h"
#include "platform/web/page/page_host_parts.h"
#include "platform/web/page_host.h"
#include "platform/web/script/script_host.h"

namespace vetra::web {

// The page's side of the script engine.
class PageHost::Bridge : public ScriptHost {
public:
  explicit Bridge(PageHost& host) : m_host(host) {}

  void Alert(const std::string& text) override
  {
    // The text is converted before the callback, so the embedder receives system text; without an
    // alert callback it goes to the debug trace.
    const std::string cp949 = SystemText(text);
    if (m_host.m_callbacks.alert) m_host.m_callbacks.alert(cp949);
    else win::OutputDebugStringA("alert: " + cp949 + "\r\n");
  }
  // Gives the host's UTF-8 page title when there is one, and otherwise converts its system-text
  // title.
  std::string Title() const override { return m_host.m_pageTitle ? *m_host.m_pageTitle : Utf8(m_host.m_title); }
  void SetTitle(const std::string& title) override { m_host.SetTitle({SystemText(title), title}); }
  std::string Location() const override { return Utf8(m_host.m_address); }
  void NavigateLater(const std::string& address) override { GoLater(address, false); }
  void ReplaceLater(const std::string& address) override { GoLater(address, true); }
  void ReloadLater() override { m_host.m_pendingReload = true; }
  int HistoryLength() const override { return static_cast<int>(m_host.m_history.size()); }
  void OpenWindow(const std::string& address, const std::string& target) override
  {
    // A target that names a frame of this window loads there; otherwise the address opens in a
    // viewer of its own.
    if (!m_host.OpenInFrame(Cp949(address), Cp949(target))) m_host.OpenViewer(Cp949(address));
  }
  void CloseWindowLater() override { m_host.m_pendingClose = true; }
  void PrintLater() override { m_host.m_pendingPrint = true; }
  std::string Cookie() const override
  {
    // Only pages from a server see cookies, and passing true withholds the HttpOnly ones; a local
    // page sees an empty string.
    return m_host.m_pageFromServer ? Utf8(CookieJar::Session().CookiesFor(m_host.m_address, true)) : std::string();
  }
  void SetCookie(const std::string& cookie) override
  {
    // The cookie is stored as coming from script, so it cannot replace an HttpOnly cookie; a local
    // page's cookies are ignored.
    if (m_host.m_pageFromServer) CookieJar::Session().Store(m_host.m_address, Cp949(cookie), true);
  }

  void GoLater(const std::string& address, bool replace)
  {
    // A UTF-8 address three times the longest is too long in any charset: it is not converted.
    if (address.size() > 3 * kMaxAddressLength) {
      TracePage("The page asked for an address longer than " + std::to_string(kMaxAddressLength) +
                " characters; it is not opened");
      return;
    }
    // A javascript: address is queued to run as script instead of being navigated to, and it is
    // kept whole, in system text.
    if (IsJavaScriptAddress(address)) {
      m_host.m_pendingJavaScript = Cp949(address);
      return;
    }
    // The address is resolved against the current page before the access check, so a relative link
    // is judged by where it actually leads.
    std::string target = CombineAddress(m_host.m_address, Cp949(address));
    // A refused target leaves any earlier pending navigation in place.
    if (!m_host.PageMayGoTo(target)) return;
    // Each call overwrites the pending address and replace flag, so the last request before the
    // host acts is the one that happens.
    m_host.m_pendingNavigation = std::move(target);
    m_host.m_pendingReplace = replace;
  }
  void HistoryLater(int delta) override { m_host.m_pendingHistoryMove = delta; }
  win::COleControlObject* ControlAt(std::size_t index) override
  {
    // An index past the page's objects gives nullptr.
    return index < m_host.m_objects.size() ? m_host.m_objects[index].control.get() : nullptr;
  }
  Document* Page() override { return &m_host.m_document; }
  bool Confirm(const std::string& text) override
  {
    // With no confirm callback the answer is always no.
    return m_host.m_callbacks.confirm ? m_host.m_callbacks.confirm(SystemText(text)) : false;
  }
  std::optional<std::string> Prompt(const std::string& text, const std::string& value) override
  {
    if (!m_host.m_callbacks.prompt) return std::nullopt;
    const std::optional<std::string> answer = m_host.m_callbacks.prompt(SystemText(text), SystemText(value));
    // A cancelled prompt stays nullopt, and an answer comes back converted to UTF-8.
    return answer ? std::optional<std::string>(Utf8(*answer)) : std::nullopt;
  }
  void SetStatus(const std::string& text) override
  {
    m_host.m_status = SystemText(text);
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
    // Only server addresses are fetched, and not one whose answer is already held.
    if (where.kind != AddressKind::Http || m_host.m_resources.contains(target)) return;
    // An address already waiting in the queue is not queued again, so asking twice for one picture
    // starts one transfer.
    if (std::any_of(m_host.m_pendingResources.begin(), m_host.m_pendingResources.end(),
                    [&](const PendingResource& pending) { return pending.address == target; }))
      return;
    m_host.m_pendingResources.push_back({target, std::make_unique<PageTransfer>(where.url, m_host.m_resourceAllowance)});
  }
  // Without a stop callback the user is never taken to have asked to stop.
  bool UserAskedToStop() override { return m_host.m_callbacks.userAskedToStop && m_host.m_callbacks.userAskedToStop(); }

private:
  PageHost& m_host;
};

}  // namespace vetra::web
