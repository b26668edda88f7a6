#pragma once
// A page read as the viewer takes it: its document within the page's bounds (document/dom.h), and
// its own style no costlier to match against its elements than the layout can afford. Linked and
// imported sheets are counted again when they are in (page_style_sheets.h).

#include <optional>
#include <string>
#include <string_view>

#include "platform/web/document/dom.h"

namespace vetra::web {

// ParseHtml, and then the cost of matching the page's STYLE elements: a page past `limits` gives
// no document, and `why` (when given) says which limit it passed.
std::optional<Document> ParsePage(std::string_view utf8, std::string* why = nullptr,
                                  const PageLimits& limits = kPageLimits);

}  // namespace vetra::web
