#pragma once
// Writes a parsed page out again as HTML: every element opened and closed in its place, text and
// attribute values escaped. Read again, it gives the same document without a single repair, so a
// second reader (the layout's) spends nothing on the page's broken markup. Its text is written as
// the layout shows it (shown_text.h): blanks that collapse are given as one, those between a
// table's rows and cells not at all.

#include <string>

#include "platform/web/document/dom.h"
#include "platform/web/document/style_text.h"

namespace vetra::web {

// The page written out as below, with the sheet the layout reads in place of a STYLE element's
// text, or of a LINK element (that LINK is written as a STYLE element), where `sheets` gives one.
std::string WriteHtml(const Document& document, const SheetTexts& sheets);

std::string WriteHtml(const Document& document);
// What one element holds, written the same way (its markup as a script reads it).
std::string WriteChildren(const Node& element);
// One node, written the same way.
std::string WriteNode(const Node& node);

}  // namespace vetra::web
