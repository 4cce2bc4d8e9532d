#pragma once
#include "commands/ending.h"
#include "editor/editor.h"

namespace celwheel {

// Slot 16: the pen colour steps 3, 0, 1, 2, 3, ... and the swatch shows it.
Ending colourCommand(Editor& editor);
// Slot 17: the background colour steps 0..15 and wraps.
Ending backgroundCommand(Editor& editor);
// Slot 18: the palette alternates, starting with palette 0.
Ending paletteCommand(Editor& editor);

}  // namespace celwheel
