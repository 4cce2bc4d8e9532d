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

bool takePenKey(Editor& editor, const KeyString& key) {
  if (key != "+" && key != "-") return false;
  editor.state.penDown = penAfterKey(editor.state.penDown, key);
  return true;
}

}  // namespace celwheel
