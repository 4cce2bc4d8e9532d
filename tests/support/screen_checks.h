#pragma once
// Small helpers for checking the graphics memory in tests.
#include <string>
#include <vector>

#include "editor/editor.h"
#include "machine/geometry.h"
#include "machine/graphics_memory.h"

namespace celwheel::testing {

// Colour numbers of a rectangle, row by row.
std::vector<int> regionPixels(const GraphicsMemory& memory, Rect area);

// The memory with the cursor arrow exclusive-or'ed at (x, y): the screen without the arrow when it
// was drawn there.
GraphicsMemory withArrowToggled(const GraphicsMemory& memory, const Block& arrow, Point at);

// "x,y: a != b" lines for the first differing pixels, empty when equal.
std::string describeDifferences(const GraphicsMemory& expected, const GraphicsMemory& actual,
                                int maxLines = 10);

}  // namespace celwheel::testing
