#include "platform/base/utf16.h"

#include <gtest/gtest.h>

namespace vetra {
namespace {

TEST(Utf16, RoundTripsEveryPlaneOfUnicode)
{
  // A blank that does not break, a Latin-1 sign, Hangul, a dash, and a character past the
  // basic plane (a surrogate pair).
  const std::string utf8 = "a\u00A0\u00A9 \uD55C\u2014\U0001F600";
  const std::u16string utf16 = Utf16(utf8);
  EXPECT_EQ(utf16, u"a\u00A0\u00A9 \uD55C\u2014\U0001F600");
  EXPECT_EQ(utf16.size(), 8u);
  EXPECT_EQ(Utf8(utf16), utf8);
  EXPECT_EQ(Characters(utf16), U"a\u00A0\u00A9 \uD55C\u2014\U0001F600");
  EXPECT_EQ(CharactersOfUtf8(utf8), Characters(utf16));
}

TEST(Utf16, MalformedInputBecomesOneReplacementEach)
{
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"a\x80" "b", u"a\uFFFDb"},             // a stray continuation byte
      {"a\xE2\x82", u"a\uFFFD"},              // cut off at the end
      {"a\xE2\x82" "b", u"a\uFFFDb"},         // cut off by the next character
      {"\xC0\xAF", u"\uFFFD\uFFFD"},          // an overlong form's bytes are no character
      {"\xE0\x80\xAF", u"\uFFFD"},            // an overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD"},            // a surrogate written in UTF-8
      {"\xF4\x90\x80\x80", u"\uFFFD"},        // past U+10FFFF
      {"\xFF", u"\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(CharactersOfUtf8(c.utf8), Characters(c.utf16)) << c.utf8;
  }
  // Surrogates without their partners.
  EXPECT_EQ(Characters(u"a\xD800" u"b\xDC00"), U"a\uFFFDb\uFFFD");
  EXPECT_EQ(Utf8(std::u16string(1, u'\xD83D')), "\uFFFD");
}

}  // namespace
}  // namespace vetra
