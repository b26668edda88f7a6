/*
 * Keeps a stack of the elements being styled, each with the inherited-property answers it gave.
 * Begin pushes, End pops, and Find and Keep locate an element from the innermost outward, then
 * read or add its answers.
 */
#include "platform/web/style/inherited_lookups.h"

namespace vetra::web {

void InheritedLookups::Begin(const litehtml::element* element)
{
  // Slots past m_depth stay from earlier End calls and are reused, so their old answers must be
  // cleared.
  if (m_depth == m_styling.size()) m_styling.emplace_back();
  Styling& styling = m_styling[m_depth++];
  styling.element = element;
  styling.answers.clear();
}

void InheritedLookups::End()
{
  if (m_depth > 0) --m_depth;
}

const InheritedLookups::Styling* InheritedLookups::Of(const litehtml::element* element) const
{
  for (std::size_t i = m_depth; i > 0; --i) {
    if (m_styling[i - 1].element == element) return &m_styling[i - 1];
  }
  return nullptr;
}

bool InheritedLookups::Find(const litehtml::element* element, std::string_view name, const char** value) const
{
  const Styling* styling = Of(element);
  if (styling == nullptr) return false;
  for (const Answer& answer : styling->answers) {
    // Stored names carry no terminator, so the length is compared before the bytes.
    if (answer.length == name.size() && std::memcmp(answer.name, name.data(), name.size()) == 0) {
      *value = answer.value;
      return true;
    }
  }
  return false;
}

void InheritedLookups::Keep(const litehtml::element* element, std::string_view name, const char* value)
{
  auto* styling = const_cast<Styling*>(Of(element));
  // Names longer than 40 bytes are not kept, so they are looked up anew each time.
  if (styling == nullptr || name.size() > sizeof(Answer::name)) return;
  Answer& answer = styling->answers.emplace_back();
  std::memcpy(answer.name, name.data(), name.size());
  answer.length = name.size();
  answer.value = value;
}

}  // namespace vetra::web
