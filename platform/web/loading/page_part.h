#pragma once
// The part of a page an address names after its "#": the element a link to "page.html#name"
// brings into view.

#include <string_view>

#include "platform/web/document/dom.h"

namespace vetra::web {

// The first element, in document order, that is an A element named so or has that id (compared
// exactly, the fragment's %-escapes decoded); nullptr for an address without a fragment or a
// fragment no element has. `address` is system text.
const Node* PartOfPage(const Document& page, std::string_view address);

}  // namespace vetra::web
