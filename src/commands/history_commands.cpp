#include "commands/history_commands.h"

#include "editor/editor_place.h"
#include "toolbar/toolbar_screen.h"

namespace celwheel {

// The toolbar goes first, so the picture is the one the history last saw.
Ending undoCommand(Editor& editor) {
  closeToolbar(editor);
  undoStep(editor);
  return Ending::DrawingLoop;
}

Ending redoCommand(Editor& editor) {
  closeToolbar(editor);
  redoStep(editor);
  return Ending::DrawingLoop;
}

}  // namespace celwheel
