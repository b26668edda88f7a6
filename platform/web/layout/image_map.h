#pragma once
// Image maps: a picture with USEMAP="#name" is cut into the AREAs of the MAP of that name, each a
// SHAPE (rect, circle, poly or default) with its COORDS in pixels from the picture's top left.
// The pointer over the picture is over the first area of the map that holds it (an area is then
// what the pointer's events go to and what a click follows); where none holds it, over the
// picture.

#include <litehtml/litehtml.h>

#include <string_view>

#include "platform/gdi/geometry.h"

namespace vetra::web {

// Whether an area of `shape` with `coords` (as the page writes them) holds `at`, in pixels from
// the picture's top left. A shape the page names wrongly or not at all is a rectangle; coordinates
// that do not make the shape hold nothing.
bool AreaHolds(std::string_view shape, std::string_view coords, win::POINT at);

// The element at a point of the page (page coordinates): the area of an image map where the point
// falls in one, else the innermost element the layout has there.
litehtml::element::ptr ElementUnderPoint(const litehtml::document::ptr& document, win::POINT point);

}  // namespace vetra::web
