#pragma once
#include "commands/ending.h"
#include "editor/editor.h"

namespace celwheel {

// Slot 11 (DROP): the edit cell's inside is copied into the picked panel's inside.
Ending dropCommand(Editor& editor);
// Slot 12 (LIFT): the picked panel's inside is copied into the edit cell's inside.
Ending liftCommand(Editor& editor);

}  // namespace celwheel
