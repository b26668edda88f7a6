// The scripts, style sheets and pictures a page names: fetched along with it, and read.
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

void PageHost::StartResources()
{
  // In document order, the addresses of external JavaScript blocks and of pictures are gathered;
  // the style sheets wanted so far follow them.
  std::vector<std::string> addresses;
  // Each picture address is resolved against the page's address. The collector stops at
  // kMaxPagePictures, which LeftOut then reports.
  PagePictureCollector pictures([&](const std::string& written) { return CombineAddress(m_address, Cp949(written)); });
  m_document.ForEachElement([&](const Node& element) {
    const std::string* named = nullptr;
    // Only a JavaScript block's SRC is fetched; one with an empty SRC runs its own text.
    if (element.IsElement("script") && IsJavaScript(element)) named = element.Attribute("src");
    if (named != nullptr && !named->empty()) addresses.push_back(CombineAddress(m_address, Cp949(*named)));
    for (std::string& address : pictures.Add(element)) addresses.push_back(std::move(address));
  });
  if (pictures.LeftOut())
    TracePage("The page " + Utf8(m_address) + " names more than " + std::to_string(kMaxPagePictures) + " pictures: the rest are not loaded");
  for (std::string& address : m_styleSheets.Wanted(m_document, [this](const std::string& a) { return SheetLookup(a); }))
    addresses.push_back(std::move(address));
  FetchAlong(addresses);
  // Polling without a wait completes the page at once when nothing is pending, such as when every
  // address is already fetched or none is http.
  PollResources(0);
}

void PageHost::FetchAlong(const std::vector<std::string>& addresses)
{
  for (const std::string& address : addresses) {
    const PageAddress where = ClassifyAddress(address);
    // Only http addresses are fetched along; file addresses are read when asked for. An address
    // already fetched or pending is skipped, so duplicates load once.
    if (where.kind != AddressKind::Http || m_resources.contains(address)) continue;
    if (std::any_of(m_pendingResources.begin(), m_pendingResources.end(),
                    [&](const PendingResource& pending) { return pending.address == address; }))
      continue;
    // Every transfer of the page draws on the same byte allowance, which LeavePage renews for the
    // next page.
    m_pendingResources.push_back({address, std::make_unique<PageTransfer>(where.url, m_resourceAllowance)});
  }
}

void PageHost::PollResources(int waitMs)
{
  bool sheetArrived = false;
  for (auto it = m_pendingResources.begin(); it != m_pendingResources.end();) {
    // One wait for the network per turn is enough: the others are looked at as they stand.
    const bool arrived = it->transfer->Poll(waitMs);
    // Only the first transfer polled gets the wait; the rest are polled with zero.
    waitMs = 0;
    if (!arrived) {
      ++it;
      continue;
    }
    const FetchedPage& result = it->transfer->Result();
    if (!result.ok) TracePage("Cannot load " + Utf8(it->address) + ": " + result.error);
    // This notes whether any arrival was a style sheet the page is waiting for.
    sheetArrived = sheetArrived || m_styleSheets.Awaits(it->address);
    // Failures are stored too, so a failed address is not fetched again and Resource returns its
    // error.
    m_resources[it->address] = result;
    it = m_pendingResources.erase(it);
    // Once the page runs, an arrival is a file its script named, and TakeChanges then lays the
    // page out again.
    if (m_engine != nullptr) m_pictureArrived = true;  // one the script named: the page shows it now
  }
  // An arrived style sheet may name further sheets and pictures.
  if (sheetArrived && !m_layoutSource.empty())
    FetchAlong(m_styleSheets.Wanted(m_document, [this](const std::string& a) { return SheetLookup(a); }));
  // The page completes when the last pending file arrives, and only if it has not run yet.
  if (m_pendingResources.empty() && m_engine == nullptr && !m_layoutSource.empty()) CompletePage();
}

void PageHost::CompletePage()
{
  if (m_engine || m_layoutSource.empty()) return;  // it ran already, or was refused
  std::string why;
  // Apply writes the laid-out source into m_layoutSource; on failure the page is left and reported
  // as too large.
  if (!m_styleSheets.Apply(m_document, [this](const std::string& a) { return SheetLookup(a); }, kPageLimits,
                           m_layoutSource, why)) {
    TracePage("Cannot lay out the page " + Utf8(m_address) + ": " + why);
    LeavePage();
    if (m_callbacks.navigateError) m_callbacks.navigateError(m_address, FetchFailure::tooLarge);
    return;
  }
  // The order matters: the title first, then the scripts, then the refresh the page declares, and
  // then the window hears the page is complete.
  TellTitle();
  RunPage();
  ScheduleRefresh();
  if (m_callbacks.documentComplete) m_callbacks.documentComplete(m_address);
}

std::optional<FetchedPage> PageHost::SheetLookup(const std::string& address) const
{
  // An http sheet not yet fetched gives nullopt, which marks it still to come rather than failed.
  if (ClassifyAddress(address).kind == AddressKind::Http && !m_resources.contains(address)) return std::nullopt;
  return Resource(address);
}

FetchedPage PageHost::Resource(const std::string& address) const
{
  // A fetched result comes first. An unfetched http address fails instead of blocking, a server
  // page may not read local files, and any other address is fetched on the spot.
  if (const auto found = m_resources.find(address); found != m_resources.end()) return found->second;
  const PageAddress where = ClassifyAddress(address);
  if (where.kind == AddressKind::Http) return FailedFetch("not fetched with the page", FetchFailure::unreachable);
  if (m_pageFromServer) {
    TracePage("The page " + Utf8(m_address) + " came from a server and may not read " + Utf8(address));
    return FailedFetch("a page from a server reads over http only", FetchFailure::unsupported);
  }
  return Fetch(where);
}

FetchedPage PageHost::WaitForResource(const std::string& address)
{
  // This blocks the caller until the file arrives or m_scriptTimeLimit passes. An existing
  // transfer for the address is reused rather than started twice.
  if (!m_resources.contains(address)) {
    auto pending = std::find_if(m_pendingResources.begin(), m_pendingResources.end(),
                                [&](const PendingResource& p) { return p.address == address; });
    if (pending == m_pendingResources.end()) {
      m_pendingResources.push_back({address, std::make_unique<PageTransfer>(ClassifyAddress(address).url, m_resourceAllowance)});
      pending = std::prev(m_pendingResources.end());
    }
    const auto giveUp = std::chrono::steady_clock::now() + m_scriptTimeLimit;
    bool arrived = false;
    // Each Poll waits up to kTransferPollMs; the loop body is empty on purpose.
    while (!(arrived = pending->transfer->Poll(static_cast<int>(kTransferPollMs))) &&
           std::chrono::steady_clock::now() < giveUp) {
    }
    // A timeout is stored as a failure, so later reads of the address do not wait again.
    m_resources[address] = arrived ? pending->transfer->Result()
                                   : FailedFetch("it did not come in time", FetchFailure::timedOut);
    m_pendingResources.erase(pending);
  }
  return Resource(address);
}

}  // namespace vetra::web
