/*
 * Decides whether a LINK's REL and TYPE give a style sheet, by splitting REL into blank-separated
 * words and reading TYPE's media type without its parameters.
 */
#include "platform/web/style/sheet_link.h"

#include <string>

#include "platform/base/text.h"

namespace vetra::web {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\f";

std::string_view Trimmed(std::string_view text)
{
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

bool IsStyleSheetLink(std::string_view rel, std::string_view type)
{
  bool sheet = false;
  bool alternate = false;
  for (std::size_t at = rel.find_first_not_of(kBlanks); at != std::string_view::npos;) {
    const std::size_t end = rel.find_first_of(kBlanks, at);
    // Lowercased so that "StyleSheet" matches; a single "alternate" anywhere rules the link out.
    const std::string word = ToLowerAscii(rel.substr(at, end == std::string_view::npos ? end : end - at));
    sheet = sheet || word == "stylesheet";
    alternate = alternate || word == "alternate";
    at = end == std::string_view::npos ? end : rel.find_first_not_of(kBlanks, end);
  }
  // "text/css; charset=utf-8" gives "text/css"; a TYPE of only blanks counts as absent.
  const std::string_view mime = Trimmed(type.substr(0, type.find(';')));
  return sheet && !alternate && (mime.empty() || EqualsNoCase(mime, "text/css"));
}

}  // namespace vetra::web
