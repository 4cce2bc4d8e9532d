#pragma once
#include "layout/dialog_geometry.h"
#include "layout/fixed_tables.h"
#include "machine/graphics.h"

namespace celwheel {

// Draws the toolbar over its area: framed box, grid, the icon strings in order, the circle of
// slot 7, the dashed line of slot 9, the swatch in `drawColor` with the pen's size and the
// colour-2 frame of the active tool's slot (slot 1's in the classic program). The pointer is not
// drawn here.
void drawToolbar(Graphics& graphics, const FixedTables& tables, int drawColor, int framedSlot = 1,
                 int penSize = 1);

// The swatch filled with `drawColor`; a pen larger than one pixel shows as a square of the
// contrasting colour in its middle.
void drawSwatch(Graphics& graphics, int drawColor, int penSize);

}  // namespace celwheel
