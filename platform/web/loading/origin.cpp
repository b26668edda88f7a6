/*
 * Reduces an address to its origin and compares origins to decide script access. Every local file
 * shares one origin, a server page's origin is scheme, host and port, and a blank target may be
 * reached from any page.
 */
#include "platform/web/loading/origin.h"

#include "platform/base/text.h"
#include "platform/web/loading/address.h"

namespace vetra::web {

std::string OriginOf(const std::string& address)
{
  switch (ClassifyAddress(address).kind) {
    case AddressKind::File: return "file:";
    case AddressKind::Http: {
      const UrlParts parts = SplitUrl(address);
      const std::string scheme = ToLowerAscii(parts.protocol);
      const std::string port = !parts.port.empty() ? parts.port : scheme == "https:" ? "443" : "80";
      return scheme + "//" + ToLowerAscii(parts.hostname) + ":" + port;
    }
    default: return {};
  }
}

bool MayScript(const std::string& from, const std::string& to)
{
  const std::string target = OriginOf(to);
  return target.empty() || OriginOf(from) == target;
}

}  // namespace vetra::web
