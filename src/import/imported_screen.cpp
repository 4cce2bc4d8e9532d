/*
 * Draws the empty work screen first and then copies the cells over it, pixel by pixel, into the
 * insides of the panels.
 */
#include "import/imported_screen.h"

#include "layout/screen_layout.h"
#include "machine/graphics.h"

namespace celwheel {

namespace {

void putCell(GraphicsMemory& memory, const CellPicture& cell, Rect inside) {
  for (int y = 0; y < kCellSize; ++y) {
    for (int x = 0; x < kCellSize; ++x) {
      // Cells are stored row by row; just the top-left corner of `inside` is used, so it must have
      // room for a whole cell.
      memory.setPixel(inside.x1 + x, inside.y1 + y,
                      cell[static_cast<std::size_t>(y) * kCellSize + static_cast<std::size_t>(x)]);
    }
  }
}

}  // namespace

GraphicsMemory importedWorkScreen(const std::vector<CellPicture>& cells,
                                  const FixedTables& tables) {
  GraphicsMemory memory;
  Graphics graphics(memory);
  drawWorkScreenFrames(graphics, tables);
  for (std::size_t i = 0; i < cells.size() && i < static_cast<std::size_t>(kPanelCount); ++i) {
    // Panels are numbered from 1, so cell 0 goes to panel 1.
    putCell(memory, cells[i], panelInside(tables, static_cast<int>(i) + 1));
  }
  if (!cells.empty()) putCell(memory, cells.front(), kEditCellInside);
  return memory;
}

}  // namespace celwheel
