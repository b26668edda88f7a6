/*
 * Decides how page text is handed to the layout and what it costs: a tree walk asks whether any
 * style mentions white-space, tag tests pick preformatted and table elements, and string helpers
 * collapse blank runs and count characters and boxes, treating only the five ASCII blanks as
 * blanks.
 */
#include "platform/web/document/shown_text.h"

#include <algorithm>
#include <initializer_list>

#include "platform/base/text.h"

namespace vetra::web {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool IsOneOf(std::string_view tag, std::initializer_list<std::string_view> tags)
{
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool NamesWhiteSpace(std::string_view style) { return ToLowerAscii(style).find("white-space") != std::string::npos; }

// Walks the whole subtree depth first and stops at the first hit: an element's style attribute, or
// text directly under a STYLE element, that names white-space anywhere, in any case.
bool StyleKeepsBlanksBelow(const Node& node)
{
  if (node.type == Node::Type::Element) {
    if (const std::string* style = node.Attribute("style"); style != nullptr && NamesWhiteSpace(*style)) return true;
  }
  if (node.type == Node::Type::Text && node.parent != nullptr && node.parent->IsElement("style") &&
      NamesWhiteSpace(node.text))
    return true;
  return std::any_of(node.children.begin(), node.children.end(),
                     [](const std::unique_ptr<Node>& child) { return StyleKeepsBlanksBelow(*child); });
}

}  // namespace

bool StyleMayKeepBlanks(const Document& page) { return StyleKeepsBlanksBelow(page.Root()); }

bool KeepsBlanks(std::string_view tag) { return IsOneOf(tag, {"pre", "textarea", "listing", "xmp", "plaintext"}); }

bool HidesBlankText(std::string_view tag) { return IsOneOf(tag, {"table", "thead", "tbody", "tfoot", "tr"}); }

bool IsBlankText(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlank); }

std::string CollapseBlanks(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A blank after a blank is dropped and the first of each run becomes a space: "a \t\nb" gives
    // "a b".
    if (IsBlank(text[i]) && i > 0 && IsBlank(text[i - 1])) continue;
    out += IsBlank(text[i]) ? ' ' : text[i];
  }
  return out;
}

std::size_t CollapsedCharacters(std::string_view text)
{
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes are skipped so each character counts once: "é  x" counts 3.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (IsBlank(text[i]) && i > 0 && IsBlank(text[i - 1])) continue;
    ++count;
  }
  return count;
}

std::size_t TextBoxes(std::string_view text, bool collapse)
{
  std::size_t boxes = 0;
  bool inWord = false;
  bool afterBlank = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsBlank(text[i])) {
      // With collapse, "ab  cd" gives 3 boxes (ab, one blank, cd); without it, 4.
      if (!collapse || !afterBlank) ++boxes;
      inWord = false;
      afterBlank = true;
      continue;
    }
    afterBlank = false;
    // A three-byte sequence is decoded only when both following bytes lie inside the text; a code
    // point in the header's Chinese range is a box of its own and ends any word.
    if ((c & 0xF0) == 0xE0 && i + 2 < text.size()) {
      const unsigned codePoint = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                                 (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      if (codePoint >= 0x4E00 && codePoint <= 0x9FCC) {
        ++boxes;
        inWord = false;
        i += 2;
        continue;
      }
    }
    if (!inWord) ++boxes;
    inWord = true;
  }
  return boxes;
}

}  // namespace vetra::web
