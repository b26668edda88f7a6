/*
 * Parses the page with ParseHtml, then counts what matching its own style against its elements
 * would cost, and refuses the page when any of the three counts passes its limit.
 */
#include "platform/web/style/page_parse.h"

#include <cstdint>

#include "platform/web/style/style_cost.h"

namespace vetra::web {

std::optional<Document> ParsePage(std::string_view utf8, std::string* why, const PageLimits& limits)
{
  // Only fills `why` when the caller gave one.
  const auto refuse = [&](std::string reason) -> std::optional<Document> {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
  };
  std::optional<Document> document = ParseHtml(utf8, why, limits);
  // ParseHtml has already written its own reason into `why`, so it is left as it is.
  if (!document) return std::nullopt;
  const StyleCost style =
      StyleMatchingCost(*document, {limits.styleCompoundsAtElements, limits.styleMatches, limits.styleTests});
  // The counts are checked in this order, so `why` names only the first limit passed.
  if (style.compoundsAtElements > limits.styleCompoundsAtElements)
    return refuse("more than " + std::to_string(limits.styleCompoundsAtElements) + " style selector compounds at elements");
  if (style.matches > limits.styleMatches)
    return refuse("more than " + std::to_string(limits.styleMatches) + " style selectors matching elements");
  if (style.tests > limits.styleTests)
    return refuse("style that takes more than " + std::to_string(static_cast<std::uint64_t>(limits.styleTests)) +
                  " selector tests");
  return document;
}

}  // namespace vetra::web
