#include "toolbar/toolbar_drawing.h"

#include "machine/draw_string.h"

namespace celwheel {

namespace {

// The cell of slot n (1..24): 12 across, 2 down, sharing their grid lines.
Rect slotCell(int slot) {
  const int column = (slot - 1) % 12;
  const int row = (slot - 1) / 12;
  return {40 + 20 * column, 20 * row, 60 + 20 * column, 20 + 20 * row};
}

}  // namespace

void drawToolbar(Graphics& graphics, const FixedTables& tables, int drawColor,
                 const ToolState& tools) {
  graphics.framedBox({41, 1, 279, 39}, 0, 3);
  for (int x = 60; x <= 260; x += 20) graphics.line({x, 0}, {x, 40});
  graphics.line({40, 20}, {280, 20});
  for (int i = 1; i <= kIconStringCount; ++i) drawString(graphics, tables.iconString(i));
  graphics.circle({170, 10}, 7, 2);
  graphics.line({202, 2}, {217, 17}, std::nullopt, 0x7777);
  drawSwatch(graphics, drawColor, tools.penSize);
  const Rect framed = slotCell(activeToolSlot(tools));
  graphics.box(framed.topLeft(), {framed.x2, framed.y2}, 2);
}

void drawSwatch(Graphics& graphics, int drawColor, int penSize) {
  graphics.framedBox(kColourSwatch, drawColor, std::nullopt);
  if (penSize <= 1) return;
  const int half = 2 * (penSize - 1);  // a 5 x 5 square for size 2, 9 x 9 for size 3
  const Point middle{(kColourSwatch.x1 + kColourSwatch.x2) / 2,
                     (kColourSwatch.y1 + kColourSwatch.y2) / 2};
  graphics.framedBox({middle.x - half, middle.y - half, middle.x + half, middle.y + half},
                     drawColor ^ 3, std::nullopt);
}

}  // namespace celwheel
