#include "layout/screen_layout.h"

namespace celwheel {

Rect panelInside(const FixedTables& tables, int panel) {
  const Point p = tables.panel(panel);
  return {p.x + 1, p.y + 1, p.x + kPanelFrameSize - 1, p.y + kPanelFrameSize - 1};
}

Rect panelFrame(const FixedTables& tables, int panel) {
  const Point p = tables.panel(panel);
  return {p.x, p.y, p.x + kPanelFrameSize, p.y + kPanelFrameSize};
}

}  // namespace celwheel
