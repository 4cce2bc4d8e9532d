#pragma once
// Tool mode's question when the window is closed with work unsaved: "Leave Without Saving?" over
// whatever the screen shows, the toolbar or a box included. Yes, or a second close, ends the run;
// No and Esc take the question off and the editor goes on where it was.
#include "editor/editor.h"
#include "machine/geometry.h"

namespace celwheel {

// Whether the run may end now that the window was closed; asks only when work is unsaved.
bool leaveConfirmed(Editor& editor);

// Sets the question for the platform to ask when the mode's rules want it.
void askBeforeLeaving(Editor& editor);

}  // namespace celwheel
