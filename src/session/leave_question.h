#pragma once
// Tool mode's question when the window is closed with work unsaved: "Leave Without Saving?" over
// whatever the screen shows, the toolbar or a box included. Yes, or a second close, ends the run;
// No and Esc take the question off and the editor goes on where it was.
#include "editor/editor.h"
#include "machine/geometry.h"

namespace celwheel {

// Whether the run may end now that the window was closed; asks only when the mode's rules want
// it and work is unsaved.
bool leaveConfirmed(Editor& editor);

// Gives the platform the question, which leaveConfirmed asks or not as the mode is then.
void askBeforeLeaving(Editor& editor);

}  // namespace celwheel
