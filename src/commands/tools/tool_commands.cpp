/*
 * Makes the picked tool active, closes the toolbar and resumes drawing; pencil and brush set
 * penSize first.
 */
#include "commands/tools/tool_commands.h"

#include "toolbar/toolbar_screen.h"

namespace celwheel {

Ending chooseTool(Editor& editor, ToolKind kind) {
  editor.toolMode.active = kind;
  closeToolbar(editor);
  return Ending::DrawingLoop;
}

Ending pencilCommand(Editor& editor) {
  editor.toolMode.penSize = 1;
  return chooseTool(editor, ToolKind::Pen);
}

Ending brushCommand(Editor& editor) {
  // At kLargestPen the remainder is 0, so the next size is 1.
  editor.toolMode.penSize = editor.toolMode.penSize % kLargestPen + 1;
  return chooseTool(editor, ToolKind::Pen);
}

}  // namespace celwheel
