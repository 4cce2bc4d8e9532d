#pragma once
// Text on the graphics screen: 25 rows x 40 columns of 8x8 cells; row r, column c covers
// x 8(c-1)..8c-1, y 8(r-1)..8r-1. Each cell is overwritten whole, colour 3 on colour 0.
#include <string_view>

#include "machine/graphics_memory.h"

namespace celwheel {

inline constexpr int kGraphicsTextColumns = 40;
inline constexpr int kGraphicsTextRows = 25;

void writeGraphicsText(GraphicsMemory& memory, int row, int column, std::string_view text);

}  // namespace celwheel
