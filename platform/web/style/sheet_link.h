#pragma once
// Which LINK elements give the page a style sheet.

#include <string_view>

namespace vetra::web {

// A LINK whose REL names "stylesheet" (in any case, among other words) but not "alternate", and
// whose TYPE is text/css or absent: a sheet the page is shown with. An alternate sheet is one the
// user would have to choose, and a sheet of another type is nothing the layout reads.
bool IsStyleSheetLink(std::string_view rel, std::string_view type);

}  // namespace vetra::web
