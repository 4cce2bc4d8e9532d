#pragma once
// Tool mode's commands on the slots whose pictures show a tool: each makes its tool active,
// closes the toolbar and goes back to drawing.
#include "commands/ending.h"
#include "editor/editor.h"

namespace celwheel {

// Slot 1: the plain pen again, one pixel wide.
Ending pencilCommand(Editor& editor);
// Slot 2: the plain pen, a size larger at each choice, back to 1 after the largest.
Ending brushCommand(Editor& editor);
// The other tool slots.
Ending chooseTool(Editor& editor, ToolKind kind);

template <ToolKind Kind>
Ending toolCommand(Editor& editor) {
  return chooseTool(editor, Kind);
}

}  // namespace celwheel
