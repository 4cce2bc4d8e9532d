#pragma once
#include "layout/fixed_tables.h"
#include "machine/graphics.h"

namespace celwheel {

inline constexpr Rect kToolbarArea{40, 0, 280, 40};
inline constexpr Rect kColourSwatch{103, 23, 117, 37};

// Draws the toolbar over its area: framed box, grid, the icon strings in order, the circle of
// slot 7, the dashed line of slot 9, the swatch in `drawColor` and slot 1's colour-2 frame. The
// pointer is not drawn here.
void drawToolbar(Graphics& graphics, const FixedTables& tables, int drawColor);

}  // namespace celwheel
