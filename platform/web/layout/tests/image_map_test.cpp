// The shapes of an image map's areas, as the pages write them.

#include <gtest/gtest.h>

#include "platform/web/layout/image_map.h"

namespace vetra::web {
namespace {

// Each case pairs a shape and its coords text with a point and whether the area holds it; for
// example, circle 100,50,20 holds (112,66) because dx 12 and dy 16 put it exactly 20 away, while
// rect 10,10,50,30 takes (10,10) but not (50,20).
TEST(ImageMap, AnAreaHoldsThePointsOfItsShape)
{
  const struct {
    const char* shape;
    const char* coords;
    win::POINT at;
    bool holds;
  } cases[] = {
      {"rect", "10,10,50,30", {10, 10}, true},        {"rect", "10,10,50,30", {50, 20}, false},
      {"RECT", "50, 30, 10, 10", {20, 20}, true},      {"", "0 0 20 20", {5, 5}, true},  // no shape: a rectangle
      {"oval", "0,0,20,20", {5, 5}, true},             {"rect", "0,0,20", {5, 5}, false},
      {"rect", "0,0,x,20", {5, 5}, false},             {"circle", "100,50,20", {112, 66}, true},
      {"circ", "100,50,20", {115, 66}, false},         {"circle", "100,50,-5", {100, 50}, false},
      {"poly", "150,0,199,0,199,99", {190, 10}, true}, {"polygon", "150,0,199,0,199,99", {160, 80}, false},
      {"poly", "0,0,10,10", {5, 5}, false},            {"default", "", {500, 500}, true},
  };
  // The failure message names the shape, coords and point, so a failing case can be told apart
  // from the others.
  for (const auto& c : cases)
    EXPECT_EQ(AreaHolds(c.shape, c.coords, c.at), c.holds) << c.shape << " " << c.coords << " " << c.at.x << "," << c.at.y;
}

}  // namespace
}  // namespace vetra::web
