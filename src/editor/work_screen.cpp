#include "editor/work_screen.h"

#include "machine/draw_string.h"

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
  drawWorkScreenFrames(editor.graphics(), editor.tables);
}

}  // namespace celwheel
