#pragma once
// Toolbar slots 23 and 24: clear the screen, leave the program; each after a Yes.
#include "commands/ending.h"
#include "editor/editor.h"

namespace celwheel {

// Yes clears the graphics screen (prompt and toolbar with it); the frames are drawn afresh next.
Ending clearScreenCommand(Editor& editor);

// Yes leaves an empty 80-column text screen and ends the program with status 0.
Ending exitCommand(Editor& editor);

}  // namespace celwheel
