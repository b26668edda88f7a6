/*
 * Reads refresh declarations from a page. The first meta element whose http-equiv is refresh and
 * whose content starts with a number is used. The delay is capped at a day, and the address loses
 * its url= prefix and surrounding quotes.
 */
#include "platform/web/page/meta_refresh.h"

#include <algorithm>

#include "platform/base/text.h"

namespace vetra::web {
namespace {

// A refresh is never put off further than a day: the delay is the page's, the timer the viewer's.
constexpr std::uint64_t kLongestDelaySeconds = 24 * 60 * 60;

bool IsBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<MetaRefresh> ParseRefreshContent(const std::string& content)
{
  std::size_t at = 0;
  while (at < content.size() && IsBlank(content[at])) ++at;
  const std::size_t digits = at;
  std::uint64_t seconds = 0;
  while (at < content.size() && content[at] >= '0' && content[at] <= '9') {
    // The clamp is applied at each digit, so a very long count cannot overflow: "99999999" gives
    // 86400 seconds.
    seconds = std::min<std::uint64_t>(seconds * 10 + static_cast<std::uint64_t>(content[at] - '0'), kLongestDelaySeconds);
    ++at;
  }
  while (at < content.size() && (content[at] == '.' || (content[at] >= '0' && content[at] <= '9'))) ++at;
  // Content with nothing number-like at its start is not a refresh, and FindMetaRefresh goes on to
  // the next meta element.
  if (at == digits) return std::nullopt;
  MetaRefresh refresh{seconds * 1000, {}};
  while (at < content.size() && (IsBlank(content[at]) || content[at] == ';' || content[at] == ',')) ++at;
  std::string rest = content.substr(at);
  if (ToLowerAscii(rest.substr(0, 3)) == "url") {
    std::size_t equals = 3;
    while (equals < rest.size() && IsBlank(rest[equals])) ++equals;
    // "url" counts as a prefix only when an '=' follows it after any blanks; otherwise "url" stays
    // part of the address, as in "5, urlpage.html".
    if (equals < rest.size() && rest[equals] == '=') rest.erase(0, equals + 1);
  }
  while (!rest.empty() && IsBlank(rest.front())) rest.erase(0, 1);
  while (!rest.empty() && IsBlank(rest.back())) rest.pop_back();
  if (!rest.empty() && (rest.front() == '\'' || rest.front() == '"')) {
    const char quote = rest.front();
    const auto close = rest.find(quote, 1);
    // An unclosed quote keeps the rest of the text: "'next.html" gives "next.html".
    rest = rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  refresh.address = rest;
  return refresh;
}

std::optional<MetaRefresh> FindMetaRefresh(const Document& page)
{
  std::optional<MetaRefresh> found;
  page.ForEachElement([&](const Node& element) {
    if (found || !element.IsElement("meta")) return;
    if (!EqualsNoCase(element.AttributeOr("http-equiv"), "refresh")) return;
    found = ParseRefreshContent(element.AttributeOr("content"));
  });
  return found;
}

}  // namespace vetra::web
