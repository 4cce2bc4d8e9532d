/*
 * Builds the pen's description from the editor's state and passes it to the host.
 */
#include "session/pen_status.h"

#include "commands/tools/tool_table.h"

namespace celwheel {

std::string penStatus(const Editor& editor) {
  std::string status = editor.state.penDown == 1 ? "pen down" : "pen up";
  if (!editor.rules().penNamesTool) return status;
  const ToolKind active = editor.toolMode.active;
  // With the pen down and size 3 this gives "pen down, brush 3"; size 1 falls through to the
  // tool's card name.
  if (active == ToolKind::Pen && editor.toolMode.penSize > 1) {
    return status + ", brush " + std::to_string(editor.toolMode.penSize);
  }
  return status + ", " + std::string(toolRow(active).cardName);
}

void showPen(Editor& editor) {
  editor.platform.host().showPen(penStatus(editor));
}

}  // namespace celwheel
