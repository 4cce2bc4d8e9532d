/*
 * Turns the panel corner points of the fixed tables into rectangles, and from these finds the
 * panel under a point and the span of panels with something drawn.
 */
#include "layout/screen_layout.h"

namespace celwheel {

Rect panelInside(const FixedTables& tables, int panel) {
  const Point p = tables.panel(panel);
  // Corners are inclusive: a panel at x 10 has frame columns 10 and 70 and an inside of 11 to 69,
  // which is kCellSize pixels.
  return {p.x + 1, p.y + 1, p.x + kPanelFrameSize - 1, p.y + kPanelFrameSize - 1};
}

Rect panelFrame(const FixedTables& tables, int panel) {
  const Point p = tables.panel(panel);
  return {p.x, p.y, p.x + kPanelFrameSize, p.y + kPanelFrameSize};
}

std::optional<int> panelAt(const FixedTables& tables, Point at) {
  for (int i = 1; i <= kPanelCount; ++i) {
    if (panelFrame(tables, i).contains(at)) return i;
  }
  return std::nullopt;
}

std::string panelWords(int panel) {
  return "panel " + std::to_string(panel);
}

bool anythingDrawn(const GraphicsMemory& memory, Rect area) {
  for (int y = area.y1; y <= area.y2; ++y) {
    for (int x = area.x1; x <= area.x2; ++x) {
      if (memory.pixel(x, y) != 0) return true;
    }
  }
  return false;
}

std::optional<PanelSpan> drawnPanels(const GraphicsMemory& memory, const FixedTables& tables) {
  std::optional<PanelSpan> span;
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    if (!anythingDrawn(memory, panelInside(tables, panel))) continue;
    // Empty panels between drawn ones stay in the span: drawings in 2 and 5 alone give 2 to 5.
    if (!span) span = PanelSpan{panel, panel};
    span->last = panel;
  }
  return span;
}

void drawWorkScreenFrames(Graphics& graphics, const FixedTables& tables) {
  for (int i = 1; i <= kPanelCount; ++i) {
    const Rect frame = panelFrame(tables, i);
    graphics.box({frame.x1, frame.y1}, {frame.x2, frame.y2});
  }
  // Drawn last, so colour 1 stays behind as the current colour.
  graphics.box(kEditCellFrame.topLeft(), {kEditCellFrame.x2, kEditCellFrame.y2}, 1);
}

}  // namespace celwheel
