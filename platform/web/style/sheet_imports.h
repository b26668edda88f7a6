#pragma once
// The parts of a style sheet that name other files: the @import rules that open it, and the
// url() of its rules. Sheets are UTF-8 without comments (StyleWithoutComments).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vetra::web {

struct SheetImport {
  std::size_t begin = 0;  // the rule's place in the sheet
  std::size_t end = 0;    // just past its ";" (or the sheet's end)
  std::string url;        // as written; empty for a rule that names nothing readable
  std::string media;      // the media list as written, empty for all media
};

// The sheet without the markup comment marks "<!--" and "-->" (outside its strings) that pages
// wrote round their STYLE text for browsers that knew no STYLE: they mean nothing to a sheet, but
// the layout would take the first as part of the first rule's selector and lose that rule.
std::string WithoutCommentMarks(std::string_view sheet);

// The @import rules that open a sheet: after an @charset rule and the "<!--" and "-->" a page's
// STYLE element may hold, before any other statement (a later @import imports nothing). The
// keyword is read in any case; the address is a url() or a quoted string.
std::vector<SheetImport> LeadingImports(std::string_view sheet);

// The sheet with every url() read against the sheet's own address (system text) and written as a
// quoted address the layout takes as it stands; `addresses` (when given) gets each in system
// text. A url() whose address would not read back whole inside the sheet (a quote, a bracket, a
// ";", a comment mark) is written empty: it shows nothing rather than breaking the sheet.
std::string ResolveSheetUrls(std::string_view sheet, const std::string& sheetAddress,
                             std::vector<std::string>* addresses = nullptr);

}  // namespace vetra::web
