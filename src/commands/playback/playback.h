#pragma once
#include "commands/ending.h"
#include "editor/editor.h"

namespace celwheel {

// Slot 19: asks for the panel range, the repeat count and the speed, then plays the range in the
// edit cell. Esc in any prompt goes back to the toolbar; after playback, to the drawing loop.
Ending playbackCommand(Editor& editor);

}  // namespace celwheel
