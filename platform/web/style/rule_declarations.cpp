#include "platform/web/style/rule_declarations.h"

#include <string_view>

namespace vetra::web {
namespace {

// Whether a rule's text gives every element the same declarations: not where a value names a
// variable, nor where it uses the background shorthand (any "background" in any case not followed
// by '-', as the layout lowercases property names).
bool SameAtEveryElement(std::string_view text)
{
  if (text.find("var(") != std::string_view::npos) return false;
  constexpr std::string_view kShorthand = "background";
  for (std::size_t at = 0; at + kShorthand.size() <= text.size(); ++at) {
    std::size_t matched = 0;
    while (matched < kShorthand.size() && (text[at + matched] | 0x20) == kShorthand[matched]) ++matched;
    const std::size_t after = at + kShorthand.size();
    if (matched == kShorthand.size() && (after == text.size() || text[after] != '-')) return false;
  }
  return true;
}

}  // namespace

const litehtml::style* RuleDeclarations::Find(const std::string& text, const std::string& baseUrl)
{
  if (!SameAtEveryElement(text)) return nullptr;
  std::string key = baseUrl;
  key += '\0';
  key += text;
  const auto found = m_read.find(key);
  if (found != m_read.end()) return &found->second;
  ++m_reads;
  litehtml::style& read = m_read[std::move(key)];
  // As the element reads it, less the variables this text has none of.
  read.add(text.c_str(), baseUrl.c_str(), nullptr);
  return &read;
}

void RuleDeclarations::Clear()
{
  m_read.clear();
  m_reads = 0;
}

}  // namespace vetra::web
