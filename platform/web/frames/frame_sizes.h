#pragma once
// How a frameset divides its length among its rows or columns ("100,20%,*,2*"), as the browser
// of its time divided it: pixels first, then percents of the whole, and what is left to the
// relative ("*", "n*") parts by their weights. When the fixed parts ask for more or less than
// there is, they are scaled to fit; the parts always fill the length exactly.

#include <string_view>
#include <vector>

namespace vetra::web {

// The lengths of the parts of `total` pixels (each at least 0, together `total`). An empty or
// unreadable list is one part that takes it all.
std::vector<int> DivideFrameLengths(std::string_view sizes, int total);

}  // namespace vetra::web
