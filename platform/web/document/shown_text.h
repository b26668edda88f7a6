#pragma once
// The page's text as the layout is given it. The layout makes a box of every word and of every
// blank it is given; where white space collapses (everywhere but in preformatted elements, unless
// the page's style makes it otherwise) a run of blanks shows as one, so it is given one, and the
// blanks between a table's rows and cells, which show not at all, are not given. What a page
// costs the layout is counted on the text as given: a list indented as a server's templates
// write it costs what its words do.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/web/document/dom.h"

namespace vetra::web {

// True when the page's style may keep blanks somewhere (a style sheet or a style attribute
// names white-space): then every blank is given as written.
bool StyleMayKeepBlanks(const Document& page);

// Elements inside which blanks are given as written.
bool KeepsBlanks(std::string_view tag);

// Elements whose text of blanks alone shows not at all: a table's and its rows'.
bool HidesBlankText(std::string_view tag);

bool IsBlankText(std::string_view text);

// The text with every run of blanks made one blank, and its characters.
std::string CollapseBlanks(std::string_view text);
std::size_t CollapsedCharacters(std::string_view text);

// The boxes the layout makes of the text: one for every word and every blank (a run of blanks
// being one where they collapse), and one for every Chinese character, which breaks a line on
// either side.
std::size_t TextBoxes(std::string_view text, bool collapse);

}  // namespace vetra::web
