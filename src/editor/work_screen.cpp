#include "editor/work_screen.h"

#include <cassert>

#include "machine/draw_string.h"

namespace celwheel {

void setUpWorkScreen(Editor& editor) {
  Display& display = editor.display();
  Graphics& graphics = editor.graphics();
  display.setGraphicsMode();
  // The arrow is drawn on the freshly cleared screen and captured before any frame exists.
  drawString(graphics, "bm1,1 d3 u3 r3 l3 f5");
  [[maybe_unused]] const bool captured =
      graphics.capture(kCursorArrowArea, editor.buffers.cursorArrow);
  assert(captured && "the cursor arrow's buffer is sized from its area");
  graphics.clear();
  drawFrames(editor);
}

void drawFrames(Editor& editor) {
  drawWorkScreenFrames(editor.graphics(), editor.tables);
}

}  // namespace celwheel
