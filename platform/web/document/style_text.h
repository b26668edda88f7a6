#pragma once
// The text of a page's style as it is read: what the parser keeps of a STYLE element and what the
// document writes back of it, before any sheet is read into rules.

#include <functional>
#include <string>
#include <string_view>

namespace vetra::web {

struct Node;

// A style sheet without its comments, as the layout reads it: a comment runs to the first "*/"
// after its "/*", or to the end of the sheet; removing one may open another ("/" before it, "*"
// after it).
std::string StyleWithoutComments(std::string_view sheet);

// The sheet the layout reads in place of a STYLE or LINK element (a linked sheet, or a STYLE with
// what it imports), or nullptr where it reads the element as the page writes it.
using SheetTexts = std::function<const std::string*(const Node& element)>;

}  // namespace vetra::web
