/*
 * Finds what the pointer is over when a picture carries an image map. ElementUnderPoint asks the
 * layout for the element at a point; for an IMG with USEMAP it finds the named MAP anywhere on the
 * page, moves the point into the picture's coordinates and lets AreaAt find the first AREA holding
 * it. AreaHolds parses COORDS with Numbers and tests the point against the shape.
 */
#include "platform/web/layout/image_map.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/text.h"

namespace vetra::web {
namespace {

// The numbers of a COORDS attribute, separated by commas or blanks: none when one is no number.
std::vector<long> Numbers(std::string_view text)
{
  std::vector<long> numbers;
  std::string token;
  // A token counts as the number it starts with, so "12px" gives 12; one with no leading number
  // empties the whole list, and the empty tokens that runs of separators leave are skipped.
  const auto flush = [&] {
    if (token.empty()) return true;
    char* end = nullptr;
    const long value = std::strtol(token.c_str(), &end, 10);
    if (end == token.c_str()) return false;
    numbers.push_back(value);
    token.clear();
    return true;
  };
  for (const char c : text) {
    if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!flush()) return {};
    } else {
      token += c;
    }
  }
  if (!flush()) return {};
  return numbers;
}

// Even-odd rule: a point is inside when a ray from it crosses the edges an odd number of times.
bool PolygonHolds(const std::vector<long>& xy, double x, double y)
{
  const std::size_t corners = xy.size() / 2;
  if (corners < 3) return false;
  bool inside = false;
  // j trails i by one corner, starting at the last, so the last edge closes the polygon.
  for (std::size_t i = 0, j = corners - 1; i < corners; j = i++) {
    const double xi = static_cast<double>(xy[2 * i]), yi = static_cast<double>(xy[2 * i + 1]);
    const double xj = static_cast<double>(xy[2 * j]), yj = static_cast<double>(xy[2 * j + 1]);
    // The first test passes only when yi and yj differ, so nothing divides by zero; the second
    // asks whether the edge crosses the point's row to its right.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

bool IsTag(const litehtml::element::ptr& element, const char* name)
{
  const char* tag = element ? element->get_tagName() : nullptr;
  return tag != nullptr && EqualsNoCase(tag, name);
}

// The first MAP below `element` whose name (or id) is `name`, as that browser matched them:
// without regard to case.
litehtml::element::ptr FindMap(const litehtml::element::ptr& element, std::string_view name)
{
  if (IsTag(element, "map")) {
    const char* own = element->get_attr("name");
    if (own == nullptr) own = element->get_attr("id");
    // A MAP with a NAME is matched by it alone; its ID counts only when NAME is missing.
    if (own != nullptr && EqualsNoCase(own, name)) return element;
  }
  for (std::size_t i = 0; i < element->get_children_count(); ++i)
    if (auto found = FindMap(element->get_child(static_cast<int>(i)), name)) return found;
  return {};
}

// The first AREA below `element` (the map) that holds `at`.
litehtml::element::ptr AreaAt(const litehtml::element::ptr& element, win::POINT at)
{
  for (std::size_t i = 0; i < element->get_children_count(); ++i) {
    const litehtml::element::ptr child = element->get_child(static_cast<int>(i));
    // An AREA's own children are not searched; other elements are, so AREAs wrapped in them still
    // count.
    if (IsTag(child, "area")) {
      const char* shape = child->get_attr("shape");
      const char* coords = child->get_attr("coords");
      if (AreaHolds(shape != nullptr ? shape : "", coords != nullptr ? coords : "", at)) return child;
    } else if (auto found = AreaAt(child, at)) {
      return found;
    }
  }
  return {};
}

}  // namespace

bool AreaHolds(std::string_view shape, std::string_view coords, win::POINT at)
{
  const std::string kind = ToLowerAscii(shape);
  if (kind == "default") return true;
  const std::vector<long> n = Numbers(coords);
  const double x = at.x, y = at.y;
  if (kind == "circle" || kind == "circ") {
    // Edge included: circle 10,10,5 holds (13,14), as 3*3+4*4 = 25 does not exceed 5*5.
    if (n.size() < 3 || n[2] < 0) return false;
    const double dx = x - static_cast<double>(n[0]), dy = y - static_cast<double>(n[1]);
    return dx * dx + dy * dy <= static_cast<double>(n[2]) * static_cast<double>(n[2]);
  }
  if (kind == "poly" || kind == "polygon") return PolygonHolds(n, x, y);
  // Anything else, no SHAPE included, is a rectangle from its first four numbers, corners in
  // either order, left and top edges in, right and bottom out: 0,0,10,10 holds (9,9) but not
  // (10,5).
  if (n.size() < 4) return false;
  const long left = std::min(n[0], n[2]), right = std::max(n[0], n[2]);
  const long top = std::min(n[1], n[3]), bottom = std::max(n[1], n[3]);
  return at.x >= left && at.x < right && at.y >= top && at.y < bottom;
}

litehtml::element::ptr ElementUnderPoint(const litehtml::document::ptr& document, win::POINT point)
{
  if (!document || !document->root()) return {};
  const litehtml::element::ptr root = document->root();
  litehtml::element::ptr element = root->get_element_by_point(point.x, point.y, point.x, point.y);
  if (!IsTag(element, "img")) return element;
  const char* usemap = element->get_attr("usemap");
  if (usemap == nullptr) return element;
  std::string_view name(usemap);
  if (name.starts_with('#')) name.remove_prefix(1);
  if (name.empty()) return element;
  const litehtml::element::ptr map = FindMap(root, name);
  if (!map) return element;
  const litehtml::position box = element->get_placement();
  // AREA coordinates start at the picture's placement, so the point is moved by its top left.
  const litehtml::element::ptr area = AreaAt(map, {point.x - box.x, point.y - box.y});
  return area ? area : element;
}

}  // namespace vetra::web
