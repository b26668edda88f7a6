#pragma once
// Unicode texts beside the system's CP949 ones: the UTF-16 of the platform's wide calls, the
// UTF-8 of pages and scripts, and the characters themselves, as fonts draw them.

#include <string>
#include <string_view>

namespace vetra {

// UTF-8 to UTF-16. A malformed sequence (a stray or cut byte, an overlong form, a surrogate, a
// value past U+10FFFF) becomes one U+FFFD.
std::u16string Utf16(std::string_view utf8);

// UTF-16 to UTF-8. A surrogate without its partner becomes U+FFFD.
std::string Utf8(std::u16string_view utf16);

// The characters of a UTF-16 text, a surrogate pair as one; an unpaired surrogate is U+FFFD.
std::u32string Characters(std::u16string_view utf16);
// The characters of a UTF-8 text, a malformed sequence being U+FFFD as in Utf16().
std::u32string CharactersOfUtf8(std::string_view utf8);

}  // namespace vetra
