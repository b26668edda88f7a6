#pragma once
// Page text where it becomes the system's: the window's caption, message boxes, the texts the
// system's controls show for the page's fields. The system keeps its texts in code page 949, so
// such text is converted to it; a blank that does not break a line (&nbsp;) is a blank there, and
// a character the code page has no spelling for becomes '?'. What the page itself shows is drawn
// from its own characters (layout/page_fonts.h) and never passes through here.

#include <string>
#include <string_view>

namespace vetra::web {

std::string SystemText(std::string_view utf8);

}  // namespace vetra::web
