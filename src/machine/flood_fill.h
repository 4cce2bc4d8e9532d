#pragma once
#include "machine/geometry.h"
#include "machine/graphics_memory.h"

namespace celwheel {

// Four-connected scanline fill: every pixel reachable from `start` without crossing a pixel of
// `boundaryColour` becomes `paintColour`. Each pixel is filled at most once and the span stack
// never holds more than two seeds a pixel, so any start point finishes in bounded time and memory.
void floodFill(GraphicsMemory& memory, Point start, int paintColour, int boundaryColour);

}  // namespace celwheel
