#pragma once
// <meta http-equiv="refresh" content="5; url=next.html">: after how long the page goes where.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/web/document/dom.h"

namespace vetra::web {

struct MetaRefresh {
  std::uint64_t delayMs = 0;
  std::string address;  // as the page writes it (UTF-8); "" reloads the page
};

// The page's first refresh declaration that reads as one, if any.
std::optional<MetaRefresh> FindMetaRefresh(const Document& page);
// One content attribute: "N", "N; url=ADDRESS", "N;URL='ADDRESS'", "N, ADDRESS".
std::optional<MetaRefresh> ParseRefreshContent(const std::string& content);

}  // namespace vetra::web
