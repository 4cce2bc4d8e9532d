#pragma once
// Where the editor stands beside the picture, as the history and its journal keep it, and the
// history's reports and walks with it: the cursor, the pen and the panels the editor is at.
#include "editor/editor.h"

namespace celwheel {

[[nodiscard]] JournalPlace placeOf(const Editor& editor);
// Puts the editor at `place`; false (and nothing changed) for a place it could never stand at.
bool putPlace(Editor& editor, const JournalPlace& place);

// The history hears what changed, and where the editor now stands.
void settleHistory(Editor& editor, StepKind kind);
// Undo and redo, putting back the panels the step moved; false when there is no step.
bool undoStep(Editor& editor);
bool redoStep(Editor& editor);

}  // namespace celwheel
