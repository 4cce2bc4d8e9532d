// The drawing loop, the editor's home state:
//   1. switch the F1 trap on;  2. draw the cursor arrow (exclusive or) at the cursor;
//   3. remember where it is;   4. poll, skipping empty polls and "5";
//   5. keys without a direction set the pen and go back to 4;
//   6. erase the old arrow;  7-9. step and wrap the cursor and plot with the pen down, by the
//   pen's one path (movePen), the plain pen tool's too;  then 2.
// The old arrow goes before the plot so an arrow pixel can never invert the plotted one. The
// history hears of each change while the arrow is off: at the start and after each plot.
#include "session/drawing_loop.h"

#include "commands/tools/cursor_moves.h"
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
  if (editor.rules().toolDrawingLoop) return runToolDrawingLoop(editor);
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
    const Point previous{state.cursorX, state.cursorY};
    graphics.put(previous, arrow, PutAction::ExclusiveOr);
    for (;;) {
      const KeyEvent event = editor.platform.waitKey();
      if (event.quit()) return DrawingExit::HostStopped;
      if (event.kind == KeyEvent::Kind::Trap) {
        editor.history.breakStroke();
        return DrawingExit::Toolbar;
      }
      state.keyString = event.key;
      if (state.keyString == kAcceptKey) continue;
      if (keyNumericValue(state.keyString) != 0) break;
      const int penWas = state.penDown;
      state.penDown = penAfterKey(state.penDown, state.keyString);
      if (state.penDown != penWas) showPen(editor);
      editor.history.breakStroke();
    }
    graphics.put(previous, arrow, PutAction::ExclusiveOr);
    if (movePen(editor, state.keyString) == PenMove::Plotted) {
      settleHistory(editor, StepKind::Stroke);
    }
  }
}

}  // namespace celwheel
