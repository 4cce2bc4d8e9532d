#pragma once
// Coordinates are held to the classic platform's 16-bit range, so that no drawing arithmetic can
// overflow and no single line, circle or move can take more than a bounded number of steps.
#include <algorithm>

#include "machine/geometry.h"

namespace celwheel {

inline constexpr int kCoordinateLimit = 32767;

constexpr int clampCoordinate(long long value) {
  return static_cast<int>(std::clamp<long long>(value, -kCoordinateLimit, kCoordinateLimit));
}

constexpr Point clampPoint(Point p) {
  return {clampCoordinate(p.x), clampCoordinate(p.y)};
}

}  // namespace celwheel
