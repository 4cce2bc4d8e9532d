#pragma once
// The pixels the pointer passes on its way from one place to another, in order: those of the
// platform's line between them, so that a stroke drawn by the pointer is the line the line tool
// draws.
#include <vector>

#include "machine/geometry.h"

namespace celwheel {

// The points after `from` up to `to`, each one step (of the eight) from the one before.
std::vector<Point> tracedLine(Point from, Point to);

}  // namespace celwheel
