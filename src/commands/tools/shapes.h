#pragma once
// The shapes that "5" builds point by point, each drawn with the platform's primitives. A shape
// covers the pixels its primitive would draw; the tool paints them in drawColor, so the picture
// gets what the primitive draws in that colour, clipped to the inside of the edit cell.
#include <span>

#include "commands/tools/cell_mask.h"
#include "machine/geometry.h"

namespace celwheel {

struct Shape {
  int points;  // how many points "5" fixes; the last one commits
  // Adds to `mask` the pixels of the shape through `at` (two points up to `points`): with fewer
  // points than the shape needs, what it is so far.
  void (*cover)(Scratch& scratch, std::span<const Point> at, CellMask& mask);
};

extern const Shape kLineShape;
extern const Shape kDashedLineShape;
extern const Shape kBoxShape;
extern const Shape kCircleShape;
extern const Shape kTriangleShape;
extern const Shape kFilledTriangleShape;

// The dashed line's style: the one the toolbar's own dashed line is drawn with.
inline constexpr std::uint16_t kDashStyle = 0x7777;

// The radius that puts `rim` on the circle round `centre`, whose vertical radius is the
// horizontal one x 213/256.
int radiusThrough(Point centre, Point rim);

}  // namespace celwheel
