#include "commands/tools/pen_tool.h"

#include "commands/tools/cursor_moves.h"

namespace celwheel {

ToolStep PenTool::handleKey(Editor& editor, const KeyString& key) {
  EditorState& state = editor.state;
  if (takePenKey(editor, key)) return ToolStep::Handled;
  if (!moveCursor(editor, key)) return ToolStep::Ignored;
  if (state.penDown != 1) return ToolStep::Handled;
  const int size = editor.tools.penSize;
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      const Point p{state.cursorX + dx, state.cursorY + dy};
      if (kEditCellInside.contains(p)) editor.graphics().setPixel(p, state.drawColor);
    }
  }
  return ToolStep::Stroke;
}

}  // namespace celwheel
