#pragma once
// The draw-string language: U D L R E F G H n (relative moves), M x,y (absolute move), B (the next
// move only moves), C n (current colour), P paint,boundary (flood fill). Letters in either case,
// items separated by blanks. The current point and colour carry over from one string to the next.
#include <string_view>

#include "machine/graphics.h"

namespace celwheel {

void drawString(Graphics& graphics, std::string_view commands);

}  // namespace celwheel
