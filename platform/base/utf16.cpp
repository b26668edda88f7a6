/*
 * Converts text between UTF-8, UTF-16 and arrays of code points. DecodeUtf8 reads one character at
 * a time for Utf16 and CharactersOfUtf8. Characters pairs surrogates for Utf8, which re-encodes
 * each character through AppendUtf8. Malformed input turns into U+FFFD rather than an error, so
 * every function returns a full result.
 */
#include "platform/base/utf16.h"

namespace vetra {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The character at `at` of a UTF-8 text, and how many bytes it takes (at least one).
char32_t DecodeUtf8(std::string_view utf8, std::size_t at, std::size_t& length)
{
  const auto lead = static_cast<unsigned char>(utf8[at]);
  length = 1;
  if (lead < 0x80) return lead;
  std::size_t need = 0;
  char32_t c = 0;
  char32_t least = 0;
  // Leads 0xC0 and 0xC1 can only start overlong two-byte forms, and 0xF5 and up start values past
  // U+10FFFF, so these fall to the replacement branch with a length of 1.
  if (lead >= 0xC2 && lead <= 0xDF) { need = 1; c = lead & 0x1F; least = 0x80; }
  else if (lead >= 0xE0 && lead <= 0xEF) { need = 2; c = lead & 0x0F; least = 0x800; }
  else if (lead >= 0xF0 && lead <= 0xF4) { need = 3; c = lead & 0x07; least = 0x10000; }
  else return kReplacement;
  for (std::size_t k = 1; k <= need; ++k) {
    // A sequence cut short by the end of the text gives one U+FFFD, which covers the lead and the
    // continuation bytes already read.
    if (at + k >= utf8.size()) return kReplacement;
    const auto next = static_cast<unsigned char>(utf8[at + k]);
    if ((next & 0xC0) != 0x80) return kReplacement;  // the next character starts here: it is read on its own
    c = (c << 6) | (next & 0x3F);
    length = k + 1;
  }
  // `least` rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
  if (c < least || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c)) return kReplacement;
  return c;
}

// Expects a value no greater than 0x10FFFF, as Characters yields; for example, U+AC00 becomes EA
// B0 80.
void AppendUtf8(std::string& out, char32_t c)
{
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u16string Utf16(std::string_view utf8)
{
  std::u16string out;
  // Each byte yields at most one UTF-16 unit (a four-byte sequence gives two), so this reservation
  // is never outgrown.
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    const char32_t c = DecodeUtf8(utf8, at, length);
    at += length;
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // A character past U+FFFF splits into a surrogate pair: U+1F600 gives 0xD83D, then 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::u32string Characters(std::u16string_view utf16)
{
  std::u32string out;
  out.reserve(utf16.size());
  for (std::size_t at = 0; at < utf16.size(); ++at) {
    const char32_t c = utf16[at];
    // The bounds check keeps a high surrogate at the end of the text from reading past it.
    if (IsHighSurrogate(c) && at + 1 < utf16.size() && IsLowSurrogate(utf16[at + 1])) {
      out += 0x10000 + ((c - 0xD800) << 10) + (utf16[at + 1] - 0xDC00);
      ++at;
    } else {
      out += IsHighSurrogate(c) || IsLowSurrogate(c) ? kReplacement : c;
    }
  }
  return out;
}

std::u32string CharactersOfUtf8(std::string_view utf8)
{
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    out += DecodeUtf8(utf8, at, length);
    at += length;
  }
  return out;
}

std::string Utf8(std::u16string_view utf16)
{
  std::string out;
  out.reserve(utf16.size());
  for (const char32_t c : Characters(utf16)) AppendUtf8(out, c);
  return out;
}

}  // namespace vetra
