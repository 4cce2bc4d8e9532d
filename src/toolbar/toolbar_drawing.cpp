#include "toolbar/toolbar_drawing.h"

#include "machine/draw_string.h"

namespace celwheel {

void drawToolbar(Graphics& graphics, const FixedTables& tables, int drawColor) {
  graphics.framedBox({41, 1, 279, 39}, 0, 3);
  for (int x = 60; x <= 260; x += 20) graphics.line({x, 0}, {x, 40});
  graphics.line({40, 20}, {280, 20});
  for (int i = 1; i <= kIconStringCount; ++i) drawString(graphics, tables.iconString(i));
  graphics.circle({170, 10}, 7, 2);
  graphics.line({202, 2}, {217, 17}, std::nullopt, 0x7777);
  graphics.framedBox(kColourSwatch, drawColor, std::nullopt);
  graphics.box({40, 0}, {60, 20}, 2);
}

}  // namespace celwheel
