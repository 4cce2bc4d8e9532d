/*
 * Paints the toolbar in layers: box, grid, icons, swatch, then the active slot's frame. Later
 * shapes go over earlier ones, so the order of the calls matters.
 */
#include "toolbar/toolbar_drawing.h"

#include "machine/draw_string.h"

namespace celwheel {

void drawToolbar(Graphics& graphics, const FixedTables& tables, int drawColor, int framedSlot,
                 int penSize) {
  graphics.framedBox(kToolbarInside, 0, kToolbarBorder);
  // Starts one slot in and stops short of x2, so no divider falls on the area's left or right
  // edge.
  for (int x = kToolbarArea.x1 + kToolbarSlotSize; x < kToolbarArea.x2; x += kToolbarSlotSize)
    graphics.line({x, kToolbarArea.y1}, {x, kToolbarArea.y2});
  graphics.line({kToolbarArea.x1, kToolbarMiddleY}, {kToolbarArea.x2, kToolbarMiddleY});
  for (int i = 1; i <= kIconStringCount; ++i) drawString(graphics, tables.iconString(i));
  graphics.circle(kEllipseIconCentre, kEllipseIconRadius, kEllipseIconColour);
  graphics.line(kDashedIconFrom, kDashedIconTo, std::nullopt, kDashedIconStyle);
  drawSwatch(graphics, drawColor, penSize);
  const Rect framed = toolbarSlotCell(framedSlot);
  graphics.box(framed.topLeft(), {framed.x2, framed.y2}, kActiveSlotColour);
}

void drawSwatch(Graphics& graphics, int drawColor, int penSize) {
  graphics.framedBox(kColourSwatch, drawColor, std::nullopt);
  if (penSize <= 1) return;
  const int half = 2 * (penSize - 1);  // a 5 x 5 square for size 2, 9 x 9 for size 3
  const Point middle{(kColourSwatch.x1 + kColourSwatch.x2) / 2,
                     (kColourSwatch.y1 + kColourSwatch.y2) / 2};
  // Flipping the two low bits gives a different colour whatever drawColor is: 1 becomes 2, and 0
  // becomes 3.
  graphics.framedBox({middle.x - half, middle.y - half, middle.x + half, middle.y + half},
                     drawColor ^ 3, std::nullopt);
}

}  // namespace celwheel
