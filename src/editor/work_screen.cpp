#include "editor/work_screen.h"

#include "platform/draw_string.h"

namespace celwheel {

void setUpWorkScreen(Editor& editor) {
  Display& display = editor.display();
  Graphics& graphics = editor.graphics();
  display.setGraphicsMode();
  // The arrow is drawn on the freshly cleared screen and captured before any frame exists.
  drawString(graphics, "bm1,1 d3 u3 r3 l3 f5");
  graphics.capture({0, 0, 6, 6}, editor.buffers.cursorArrow);
  graphics.clear();
  drawFrames(editor);
}

void drawFrames(Editor& editor) {
  Graphics& graphics = editor.graphics();
  for (int i = 1; i <= kPanelCount; ++i) {
    const Rect frame = panelFrame(editor.tables, i);
    graphics.box({frame.x1, frame.y1}, {frame.x2, frame.y2});
  }
  graphics.box(kEditCellFrame.topLeft(), {kEditCellFrame.x2, kEditCellFrame.y2}, 1);
}

}  // namespace celwheel
