/*
 * Turns keys into cursor steps and pen changes in the shared EditorState; movePen builds on
 * moveCursor, so the plot lands where the cursor arrives, not where it left.
 */
#include "commands/tools/cursor_moves.h"

#include "editor/cursor_keys.h"

namespace celwheel {

bool moveCursor(Editor& editor, const KeyString& key) {
  const int direction = keyNumericValue(key);
  if (direction <= 0 || direction == 5) return false;
  EditorState& state = editor.state;
  const Point moved =
      stepCursor({state.cursorX, state.cursorY}, editor.tables.direction(direction));
  state.cursorX = moved.x;
  state.cursorY = moved.y;
  return true;
}

PenMove movePen(Editor& editor, const KeyString& key) {
  if (!moveCursor(editor, key)) return PenMove::NotAMove;
  const EditorState& state = editor.state;
  if (state.penDown != 1) return PenMove::Moved;
  const int size = editor.toolMode.penSize;
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      // The square grows right and down from the cursor. With size 3 and the cursor on the cell's
      // last column, only the first of its three columns is plotted.
      const Point p{state.cursorX + dx, state.cursorY + dy};
      if (kEditCellInside.contains(p)) editor.graphics().setPixel(p, state.drawColor);
    }
  }
  return PenMove::Plotted;
}

bool takePenKey(Editor& editor, const KeyString& key) {
  if (key != "+" && key != "-") return false;
  editor.state.penDown = penAfterKey(editor.state.penDown, key);
  return true;
}

}  // namespace celwheel
