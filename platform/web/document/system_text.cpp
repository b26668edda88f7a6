/*
 * Replaces each UTF-8 no-break space with an ASCII blank, copies every other byte unchanged, then
 * converts the result with Cp949.
 */
#include "platform/web/document/system_text.h"

#include "platform/base/text.h"

namespace vetra::web {

std::string SystemText(std::string_view utf8)
{
  constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
  std::string blanks;
  blanks.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    if (utf8.substr(at, kNoBreakSpace.size()) == kNoBreakSpace) {
      blanks += ' ';
      at += kNoBreakSpace.size();
    } else {
      blanks += utf8[at++];
    }
  }
  return Cp949(blanks);
}

}  // namespace vetra::web
