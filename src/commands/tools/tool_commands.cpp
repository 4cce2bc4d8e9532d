#include "commands/tools/tool_commands.h"

#include "toolbar/toolbar_screen.h"

namespace celwheel {

Ending chooseTool(Editor& editor, ToolKind kind) {
  editor.tools.active = kind;
  closeToolbar(editor);
  return Ending::DrawingLoop;
}

Ending pencilCommand(Editor& editor) {
  editor.tools.penSize = 1;
  return chooseTool(editor, ToolKind::Pen);
}

Ending brushCommand(Editor& editor) {
  editor.tools.penSize = editor.tools.penSize % kLargestPen + 1;
  return chooseTool(editor, ToolKind::Pen);
}

}  // namespace celwheel
