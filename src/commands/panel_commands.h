#pragma once
#include "commands/ending.h"
#include "editor/editor.h"

namespace celwheel {

// Slot 11 (DROP): the edit cell's inside is copied into the picked panel's inside.
Ending dropCommand(Editor& editor);
// Slot 12 (LIFT): the picked panel's inside is copied into the edit cell's inside.
Ending liftCommand(Editor& editor);

// Tool mode's one-key frames, from the drawing loop: DROP and LIFT with the panel picker's answers
// given. N drops into the panel the picker would open on (panel 1 first, then the one after the
// panel dropped last); B lifts the panel one before that.
Ending dropIntoNextPanel(Editor& editor);
Ending liftPanelBefore(Editor& editor);

}  // namespace celwheel
