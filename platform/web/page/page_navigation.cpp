// The page host's navigation: where links, forms and scripts send the window, and its history.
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
#include "platform/web/page/page_host_parts.h"
#include "platform/web/script/script_engine.h"

namespace vetra::web {

bool PageHost::Navigate(const std::string& address)
{
  // Navigate always adds a new history entry after the current one; NavigateTo with replace=true
  // is the form that overwrites the current entry instead.
  return NavigateTo(address, false);
}

bool PageHost::NavigateTo(const std::string& address, bool replace)
{
  // Refused before anything is recorded: the history stays as it was, and the error callback gets
  // only the first kMaxAddressLength characters of the address.
  if (address.size() > kMaxAddressLength) {
    TraceTooLong(address);
    if (m_callbacks.navigateError) m_callbacks.navigateError(address.substr(0, kMaxAddressLength), FetchFailure::unsupported);
    return false;
  }
  // While a script runs, the navigation is only remembered, and RunDeferred carries it out after
  // the turn. A later call in the same turn overwrites it, so the last address asked for wins;
  // true means it was accepted.
  if (m_engine && m_engine->Running()) {
    m_pendingNavigation = address;
    m_pendingReplace = replace;
    return true;
  }
  const std::string target = address;  // `address` may refer to the pending navigation
  m_pendingNavigation.reset();
  // Each new navigation gives AskLogin its full count of login tries again.
  m_loginAsks = 0;
  // Replace overwrites the current entry. Otherwise the forward entries are cut off, and the
  // oldest entry is dropped past kMaxHistoryEntries. Example: [a, b, c] at index 1, then d gives
  // [a, b, d] at index 2.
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
  // The history already names the target, so Load only fetches and shows it.
  return Load(target);
}

void PageHost::Stop()
{
  // Whatever a script had deferred is dropped with the load, so nothing starts again on the next
  // Pump.
  m_pendingNavigation.reset();
  m_pendingPost.reset();  // else a later visit to its address would send the stopped form
  m_pendingHistoryMove = 0;
  m_pendingReload = false;
  m_refresh.reset();
  // When the page itself is in but its files are still pending, it completes now and runs without
  // them.
  if (!m_pendingResources.empty()) {
    // The page is in: it shows, and runs, without what had not arrived.
    TracePage("Stopped loading the scripts and pictures of " + Utf8(m_address));
    m_pendingResources.clear();
    CompletePage();
    return;
  }
  // Otherwise only the page's own transfer can be stopped; with none, Stop does nothing.
  if (!m_transfer) return;
  m_transfer.reset();
  TracePage("Stopped loading " + Utf8(m_address));
  if (m_callbacks.navigateError) m_callbacks.navigateError(m_address, FetchFailure::stopped);
}

bool PageHost::FollowLink(const std::string& link, const std::string& target)
{
  // A javascript: link runs in the current page and never enters the history.
  if (IsJavaScriptAddress(link)) return RunScriptAddress(link);
  const std::string window = TargetWindow(target);
  // Named frames are tried before new windows. OpenInFrame also returns true for an address it
  // refused, so a refused link opens nowhere.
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
  // Only the first BASE element counts; an empty result sends the link to its own window.
  const Node* base = m_document.FindFirst("base");
  return base != nullptr ? Cp949(base->AttributeOr("target")) : std::string();
}

bool PageHost::OpenInFrame(const std::string& link, const std::string& target, const std::optional<std::string>& postBody)
{
  // False hands the link back to FollowLink for an empty target, "_self", "_blank", or when the
  // window takes no frame targets; "_top" and "_parent" go to the callback.
  if (target.empty() || EqualsNoCase(target, "_self") || EqualsNoCase(target, "_blank") || !m_callbacks.navigateTarget)
    return false;
  const std::string address = CombineAddress(m_address, link);
  if (!PageMayGoTo(address)) return true;  // refused, wherever it was to go
  return m_callbacks.navigateTarget(target, address, postBody);
}

void PageHost::OpenViewer(const std::string& address)
{
  if (address.empty()) {
    TracePage("The page asked for a new window without an address; none is opened");
    return;
  }
  const std::string target = CombineAddress(m_address, address);
  if (!PageMayGoTo(target)) return;
  // Only http and file addresses start the viewer; a javascript: or other kind of address is
  // traced and dropped.
  const AddressKind kind = ClassifyAddress(target).kind;
  if (kind != AddressKind::Http && kind != AddressKind::File) {
    TracePage("The page asked for a new window on " + Utf8(target) + ", which the viewer does not open");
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
  // With no page shown there is nothing to reload.
  if (m_address.empty()) return;
  const std::string address = m_address;
  m_loginAsks = 0;
  Load(address);
}

bool PageHost::GoBy(int delta)
{
  // The sum is taken as signed, so index 0 with delta -1 gives -1 and is refused, where a size_t
  // sum would wrap to a huge index.
  const long long index = static_cast<long long>(m_historyIndex) + delta;
  if (delta == 0 || m_history.empty() || index < 0 || index >= static_cast<long long>(m_history.size())) return false;
  m_historyIndex = static_cast<std::size_t>(index);
  // The address is copied because Show can overwrite this history entry when the server sends the
  // request on.
  const std::string address = m_history[m_historyIndex];
  m_loginAsks = 0;
  Load(address);
  return true;
}

void PageHost::ScheduleRefresh()
{
  // Each call drops the refresh of the previous page, so at most one refresh is ever scheduled.
  m_refresh.reset();
  const std::optional<MetaRefresh> refresh = FindMetaRefresh(m_document);
  if (!refresh) return;
  std::string address;
  if (!refresh->address.empty()) {
    address = CombineAddress(m_address, Cp949(refresh->address));
    // A refresh to the page's own address is kept as empty, which Pump treats as a reload.
    if (address == m_address) address.clear();
  }
  // The pair holds the monotonic time the refresh is due (first) and its address (second).
  m_refresh.emplace(MonotonicMs() + refresh->delayMs, std::move(address));
}

bool PageHost::RefreshDue() const
{
  // A due refresh waits while a load is in progress.
  return m_refresh && !Loading() && m_refresh->first <= MonotonicMs();
}

bool PageHost::PageMayGoTo(const std::string& address) const
{
  if (address.size() > kMaxAddressLength) {
    TraceTooLong(address);
    return false;
  }
  // Only pages that came over http are kept from file addresses; a local page may go anywhere.
  if (!m_pageFromServer || ClassifyAddress(address).kind != AddressKind::File) return true;
  TracePage("The page " + Utf8(m_address) + " came from a server and may not open the local file " + Utf8(address));
  return false;
}

bool PageHost::GoForward()
{
  if (m_historyIndex + 1 >= m_history.size()) return false;
  if (m_engine && m_engine->Running()) {
    // Set rather than added to, so two forward calls in one script turn move only one entry.
    m_pendingHistoryMove = 1;
    return true;
  }
  return GoBy(1);
}

bool PageHost::GoBack()
{
  // A script may call GoBack on a page that has no history yet, so both conditions are checked.
  if (m_historyIndex == 0 || m_history.empty()) return false;
  if (m_engine && m_engine->Running()) {
    m_pendingHistoryMove = -1;
    return true;
  }
  return GoBy(-1);
}

}  // namespace vetra::web
