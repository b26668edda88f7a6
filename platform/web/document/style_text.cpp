/*
 * Strips CSS comments in one pass, checking after each removal whether the kept text's last '/'
 * meets the next '*'.
 */
#include "platform/web/document/style_text.h"

namespace vetra::web {
namespace {

constexpr std::size_t npos = std::string_view::npos;

}  // namespace

std::string StyleWithoutComments(std::string_view sheet)
{
  std::string kept;
  std::size_t at = 0;
  while (true) {
    std::size_t body = 0;
    if (!kept.empty() && kept.back() == '/' && at < sheet.size() && sheet[at] == '*') {
      kept.pop_back();
      body = at + 1;
    } else {
      const std::size_t open = sheet.find("/*", at);
      kept.append(sheet.substr(at, open == npos ? npos : open - at));
      if (open == npos) return kept;
      body = open + 2;
    }
    const std::size_t close = sheet.find("*/", body);
    if (close == npos) return kept;
    at = close + 2;
  }
}

}  // namespace vetra::web
