#pragma once
#include "commands/ending.h"
#include "editor/editor.h"

namespace celwheel {

// Slot 19: asks for the panel range, the repeat count and the speed, then plays the range in the
// edit cell. Esc in any prompt goes back to the toolbar; after playback, to the drawing loop.
Ending playbackCommand(Editor& editor);

// Tool mode's P, from the drawing loop: the playback of panel 1 to the last panel with anything
// drawn, with the repeat count and speed used last; the first time (no playback yet) their prompts
// ask, and Esc there goes back to drawing. Nothing drawn in any panel: nothing plays.
Ending playDrawnPanels(Editor& editor);

}  // namespace celwheel
