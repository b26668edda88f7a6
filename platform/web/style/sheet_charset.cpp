#include "platform/web/style/sheet_charset.h"

#include "platform/base/text.h"
#include "platform/web/document/charset.h"

namespace vetra::web {
namespace {

// The name of an "@charset "name";" rule that opens the sheet, written exactly so.
std::string CharsetRule(std::string_view bytes)
{
  constexpr std::string_view kOpening = "@charset \"";
  if (!bytes.starts_with(kOpening)) return {};
  const auto close = bytes.find("\";", kOpening.size());
  if (close == std::string_view::npos || close - kOpening.size() > 40) return {};
  return ToLowerAscii(bytes.substr(kOpening.size(), close - kOpening.size()));
}

}  // namespace

SheetText SheetTextToUtf8(std::string_view bytes, std::string_view httpContentType, std::string_view referrerCharset)
{
  std::string charset = DeclaredCharset({}, httpContentType);
  if (charset.empty() && bytes.starts_with("\xEF\xBB\xBF")) charset = "utf-8";
  if (charset.empty()) charset = CharsetRule(bytes);
  if (charset.empty()) charset = ToLowerAscii(referrerCharset);
  if (charset.empty()) charset = "cp949";
  // The page's reader converts any charset it is told; named here, it looks for none in the text.
  return {PageTextToUtf8(bytes, "text/css; charset=" + charset), charset};
}

}  // namespace vetra::web
