#include "platform/web/page/page_host_parts.h"

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/web/document/dom.h"
#include "platform/web/page_host.h"

namespace vetra::web {

// How long one turn may wait for the network. On screen a moment, so the window stays quick; on
// the virtual clock as long as a turn lasts, so that virtual time does not run ahead of the
// server and give up on a page that is only a little slow.
int TransferWaitMs()
{
  return IsVirtualClock() ? static_cast<int>(kTransferPollMs) : 1;
}

void TracePage(const std::string& utf8)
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
  TracePage("The address " + Utf8(address.substr(0, 80)) + "... is longer than " + std::to_string(kMaxAddressLength) +
                " characters and is not opened");
}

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

}  // namespace vetra::web
