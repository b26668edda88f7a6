/*
 * Collects the picture addresses an element names: an img's src, an image input's src, any
 * background attribute, and the url() values in a style attribute or a style element's text,
 * leaving out @import sheets. PagePictureCollector resolves each address, drops those it has
 * already seen, and stops taking new ones at kMaxPagePictures, marking that some were left out.
 */
#include "platform/web/images/element_pictures.h"


#include "platform/base/text.h"

namespace vetra::web {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

std::string Trimmed(std::string_view text)
{
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The style text with its comments taken out.
std::string WithoutComments(std::string_view css)
{
  std::string out;
  out.reserve(css.size());
  for (std::size_t i = 0; i < css.size(); ++i) {
    if (css.compare(i, 2, "/*") == 0) {
      const auto end = css.find("*/", i + 2);
      if (end == std::string_view::npos) break;
      i = end + 1;
      out += ' ';
      continue;
    }
    out += css[i];
  }
  return out;
}

}  // namespace

std::vector<std::string> PicturesOfStyle(std::string_view cssText)
{
  const std::string css = WithoutComments(cssText);
  const std::string lower = ToLowerAscii(css);
  std::vector<std::string> found;
  // The lowered copy finds url( in any case, while the address itself is cut from css so its case
  // stays as written.
  for (std::size_t at = lower.find("url("); at != std::string::npos; at = lower.find("url(", at + 4)) {
    // The statement the url() stands in: an @import names a style sheet.
    const auto statement = lower.find_last_of(";{}", at);
    const std::size_t from = statement == std::string::npos ? 0 : statement + 1;
    if (Trimmed(std::string_view(lower).substr(from, at - from)).starts_with("@import")) continue;
    std::size_t i = at + 4;
    while (i < css.size() && IsBlank(css[i])) ++i;
    std::string address;
    // A quoted address runs to the matching quote and is not trimmed; an unclosed quote or
    // parenthesis ends the whole search.
    if (i < css.size() && (css[i] == '"' || css[i] == '\'')) {
      const auto close = css.find(css[i], i + 1);
      if (close == std::string::npos) break;
      address = css.substr(i + 1, close - i - 1);
    } else {
      const auto close = css.find(')', i);
      if (close == std::string::npos) break;
      address = Trimmed(std::string_view(css).substr(i, close - i));
    }
    if (!address.empty()) found.push_back(address);
  }
  return found;
}

std::vector<std::string> PicturesOfElement(const Node& element)
{
  std::vector<std::string> found;
  const auto add = [&](const std::string* address) {
    // Attribute addresses are trimmed, and blank ones are ignored.
    if (address != nullptr && !Trimmed(*address).empty()) found.push_back(Trimmed(*address));
  };
  if (element.IsElement("img")) add(element.Attribute("src"));
  if (element.IsElement("input") && EqualsNoCase(Trimmed(element.AttributeOr("type")), "image")) add(element.Attribute("src"));
  add(element.Attribute("background"));
  if (const std::string* style = element.Attribute("style"))
    for (std::string& address : PicturesOfStyle(*style)) found.push_back(std::move(address));
  if (element.IsElement("style"))
    for (std::string& address : PicturesOfStyle(element.TextContent())) found.push_back(std::move(address));
  return found;
}

std::vector<std::string> PagePictureCollector::Add(const Node& element)
{
  std::vector<std::string> added;
  for (const std::string& written : PicturesOfElement(element)) {
    std::string address = m_resolve(written);
    // Addresses are compared after resolving, so two spellings of one address count once.
    if (m_seen.contains(address)) continue;
    // At the limit, the first new address sets m_leftOut and the rest of this element's addresses
    // are dropped.
    if (m_seen.size() == kMaxPagePictures) {
      m_leftOut = true;
      break;
    }
    m_seen.insert(address);
    added.push_back(std::move(address));
  }
  return added;
}

}  // namespace vetra::web
