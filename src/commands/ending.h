#pragma once
#include "dialogs/dialog_outcome.h"

namespace celwheel {

// How a toolbar command ends; the toolbar's selection loop is the one place that acts on it.
enum class Ending {
  ResumeToolbar,  // back to the selection loop, toolbar untouched
  RedrawPointer,  // the pointer is drawn again at toolbarSlot, then the selection loop
  DrawingLoop,    // the toolbar is already closed: to the start of the drawing loop
  FrameDrawing,   // the screen was cleared: draw the frames, then the drawing loop
  ExitProgram,    // the exit command was confirmed
  HostStopped,    // the window was closed or the key script ran out
};

// The ending of a command whose dialog did not go on: a stopped host stops the run, anything else
// ends in `otherwise`.
inline Ending endingUnlessStopped(DialogOutcome outcome, Ending otherwise) {
  return outcome == DialogOutcome::HostStopped ? Ending::HostStopped : otherwise;
}

}  // namespace celwheel
