#include "platform/web/loading/page_part.h"

#include <string>

#include "platform/base/text.h"
#include "platform/web/loading/address.h"

namespace vetra::web {

const Node* PartOfPage(const Document& page, std::string_view address)
{
  const std::size_t hashAt = address.find('#');
  if (hashAt == std::string_view::npos || hashAt + 1 == address.size()) return nullptr;
  // The page's names are UTF-8; the address is system text, and its escapes may stand for either.
  const std::string escaped = PercentDecoded(address.substr(hashAt + 1));
  const std::string name = Utf8(escaped);
  const Node* found = nullptr;
  page.ForEachElement([&](const Node& element) {
    if (found != nullptr) return;
    const auto names = [&](const std::string* value) { return value != nullptr && (*value == name || *value == escaped); };
    if ((element.IsElement("a") && names(element.Attribute("name"))) || names(element.Attribute("id"))) found = &element;
  });
  return found;
}

}  // namespace vetra::web
