#pragma once
// A style sheet's bytes as the layout reads them (UTF-8), in the charset the sheet is written in.

#include <string>
#include <string_view>

namespace vetra::web {

struct SheetText {
  std::string utf8;
  std::string charset;  // what it was read as, lower case: what the sheets it imports fall back on
};

// The charset is the answer's (Content-Type "charset="), else the sheet's own (a UTF-8 byte-order
// mark, or an "@charset" rule opening the sheet), else the one of the page or sheet that names
// it (`referrerCharset`; "" is the system's own code page 949).
SheetText SheetTextToUtf8(std::string_view bytes, std::string_view httpContentType, std::string_view referrerCharset);

}  // namespace vetra::web
