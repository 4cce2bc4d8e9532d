#pragma once
#include "commands/ending.h"
#include "editor/editor.h"

namespace celwheel {

// OOPS (slot 21): closes the toolbar and undoes the last step; back to drawing.
Ending undoCommand(Editor& editor);
// The thumb-up hand (slot 20): closes the toolbar and redoes the step last undone.
Ending redoCommand(Editor& editor);

}  // namespace celwheel
