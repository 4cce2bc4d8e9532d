#include "commands/tools/fill_tool.h"

#include "commands/tools/cursor_moves.h"
#include "dialogs/chooser_keys.h"

namespace celwheel {

namespace {
constexpr int kElsewhere = 1;  // outside the cell, or another colour: the paint's boundary
constexpr int kReached = 2;
}  // namespace

// Paint stops at one boundary colour, so the scratch holds the region's colour as 0 and every
// other pixel, the cell's surroundings included, as the boundary.
void coverRegion(const GraphicsMemory& picture, Point start, Scratch& scratch, CellMask& mask) {
  const int colour = picture.pixel(start.x, start.y);
  scratch.memory.fill(0x55);
  for (int y = kEditCellInside.y1; y <= kEditCellInside.y2; ++y)
    for (int x = kEditCellInside.x1; x <= kEditCellInside.x2; ++x)
      if (picture.pixel(x, y) == colour) scratch.memory.setPixel(x, y, 0);
  scratch.graphics.paint(start, kReached, kElsewhere);
  mask.addWhere(scratch.memory, [](int c) { return c == kReached; });
}

ToolStep FillTool::handleKey(Editor& editor, const KeyString& key) {
  EditorState& state = editor.state;
  if (moveCursor(editor, key)) return ToolStep::Handled;
  if (key == kAcceptKey) {
    GraphicsMemory& picture = editor.graphics().memory();
    const Point at{state.cursorX, state.cursorY};
    if (picture.pixel(at.x, at.y) == (state.drawColor & 3)) return ToolStep::Handled;
    region_.clear();
    coverRegion(picture, at, scratch_, region_);
    region_.paint(picture, state.drawColor);
    return ToolStep::Committed;
  }
  if (key == escKey()) return ToolStep::Finished;
  return takePenKey(editor, key) ? ToolStep::Handled : ToolStep::Ignored;
}

}  // namespace celwheel
