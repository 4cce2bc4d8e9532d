#include "commands/history_commands.h"

#include "toolbar/toolbar_screen.h"

namespace celwheel {

// The toolbar goes first, so the picture is the one the history last saw.
Ending undoCommand(Editor& editor) {
  closeToolbar(editor);
  editor.history.undo(editor.graphics().memory());
  return Ending::DrawingLoop;
}

Ending redoCommand(Editor& editor) {
  closeToolbar(editor);
  editor.history.redo(editor.graphics().memory());
  return Ending::DrawingLoop;
}

}  // namespace celwheel
