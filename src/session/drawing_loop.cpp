// The drawing loop, the editor's home state:
//   1. switch the F1 trap on;  2. draw the cursor arrow (exclusive or) at the cursor;
//   3. remember where it is;   4. poll, skipping empty polls and "5";
//   5. keys without a direction set the pen and go back to 4;
//   6-7. step and wrap the cursor;  8. erase the old arrow;  9. plot with the pen down;  then 2.
// The old arrow goes before the plot so an arrow pixel can never invert the plotted one. The
// history hears of each change while the arrow is off: at the start and after each plot.
#include "session/drawing_loop.h"

#include "dialogs/chooser_keys.h"
#include "dialogs/key_card.h"
#include "dialogs/key_legends.h"
#include "editor/cursor_keys.h"
#include "editor/editor_place.h"
#include "editor/work_screen.h"
#include "session/pen_status.h"
#include "session/tool_drawing_loop.h"

namespace celwheel {

DrawingExit runDrawingLoop(Editor& editor) {
  if (editor.mode == EditorMode::Tools) return runToolDrawingLoop(editor);
  return runClassicDrawingLoop(editor);
}

DrawingExit runClassicDrawingLoop(Editor& editor) {
  EditorState& state = editor.state;
  Graphics& graphics = editor.graphics();
  const Block& arrow = editor.buffers.cursorArrow;
  editor.platform.keyboard().setTrap(true);
  settleHistory(editor, StepKind::Whole);
  tellPlace(editor, kDrawingKeys, std::string("Drawing"));
  showPen(editor);
  for (;;) {
    graphics.put({state.cursorX, state.cursorY}, arrow, PutAction::ExclusiveOr);
    const Point previous{state.cursorX, state.cursorY};
    int direction = 0;
    while (direction == 0) {
      const KeyEvent event = editor.platform.waitKey();
      if (event.quit()) return DrawingExit::HostStopped;
      if (event.kind == KeyEvent::Kind::Trap) {
        editor.history.breakStroke();
        return DrawingExit::Toolbar;
      }
      state.keyString = event.key;
      if (state.keyString == kAcceptKey) continue;
      direction = keyNumericValue(state.keyString);
      if (direction == 0) {
        const int penWas = state.penDown;
        state.penDown = penAfterKey(state.penDown, state.keyString);
        if (state.penDown != penWas) showPen(editor);
        editor.history.breakStroke();
      }
    }
    const Point moved = stepCursor(previous, editor.tables.direction(direction));
    state.cursorX = moved.x;
    state.cursorY = moved.y;
    graphics.put(previous, arrow, PutAction::ExclusiveOr);
    if (state.penDown == 1) {
      graphics.setPixel(moved, state.drawColor);
      settleHistory(editor, StepKind::Stroke);
    }
  }
}

}  // namespace celwheel
