/*
 * Paints the work screen in overlapping fills, so order matters: each frame covers its whole panel
 * before the inside is cleared and marked.
 */
#include "support/marked_screen.h"

#include "layout/screen_layout.h"

namespace celwheel::testing {

GraphicsMemory markedScreen(const FixedTables& tables) {
  GraphicsMemory memory;
  auto fill = [&](Rect r, int colour) {
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) memory.setPixel(x, y, colour);
    }
  };
  for (int i = 1; i <= kPanelCount; ++i) {
    const Rect frame = panelFrame(tables, i);
    fill(frame, 3);
    const Rect inside = panelInside(tables, i);
    fill(inside, 0);
    memory.setPixel(inside.x1, inside.y1, 1);
    memory.setPixel(inside.x2, inside.y2, 2);
    // For panel 2 the bar covers x1 + 1 to x1 + 6, six pixels.
    fill({inside.x1 + 1, inside.y1 + i, inside.x1 + 3 * i, inside.y1 + i}, 3);
  }
  fill(kEditCellInside, 2);
  return memory;
}

}  // namespace celwheel::testing
