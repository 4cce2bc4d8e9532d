#pragma once
// The toolbar: its opening, its selection loop over the 24 slots, and the dispatch through the
// command table. Commands end with an Ending; the selection loop is the one place that acts on it.
#include "commands/ending.h"
#include "editor/editor.h"

namespace celwheel {

// Opens the toolbar (the F1 trap's handler) and runs it until a command or Esc leaves it.
// Returns DrawingLoop, FrameDrawing, ExitProgram or HostStopped.
Ending runToolbar(Editor& editor);

// The next slot after a key in the selection loop: "2"/"6" forward, "4"/"8" back, wrapping 1..24;
// `byRows` (tool mode) makes "8" and "2" go to the other row of the toolbar's grid.
int slotAfterKey(int slot, const KeyString& key, bool byRows = false);

}  // namespace celwheel
