#pragma once
#include "commands/tools/cell_mask.h"
#include "commands/tools/tool.h"

namespace celwheel {

// "5" fills from the cursor, in drawColor, the four-connected region of the colour under it,
// inside the edit cell. Esc ends the tool.
class FillTool final : public Tool {
 public:
  ToolStep handleKey(Editor& editor, const KeyString& key) override;

 private:
  Scratch scratch_;
  CellMask region_;
};

// Adds to `mask` the four-connected region of the colour at `start` inside the edit cell of
// `picture`, found with the platform's paint.
void coverRegion(const GraphicsMemory& picture, Point start, Scratch& scratch, CellMask& mask);

}  // namespace celwheel
