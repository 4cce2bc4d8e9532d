/*
 * Both commands ask through the shared confirmation prompt and act only on a Yes. Any other answer
 * goes back to the toolbar, except that a stopped host ends the run.
 */
#include "commands/confirm_commands.h"

#include "dialogs/confirmation_prompt.h"
#include "layout/dialog_geometry.h"

namespace celwheel {

Ending clearScreenCommand(Editor& editor) {
  const Confirmation answer =
      confirm(editor, kRightBoxInside, kClearQuestionColumn, "Clear Screen? Yes");
  if (!answer.yes()) return endingUnlessStopped(answer.outcome, Ending::ResumeToolbar);
  editor.display().clearScreen();
  return Ending::FrameDrawing;
}

Ending exitCommand(Editor& editor) {
  const Confirmation answer =
      confirm(editor, kLongQuestionInside, kLongQuestionColumn, "Exit THE CELWHEEL II? Yes");
  if (!answer.yes()) return endingUnlessStopped(answer.outcome, Ending::ResumeToolbar);
  editor.display().setTextMode(80);
  // The mode is set first, so that this empties the 80-column text screen.
  editor.display().clearScreen();
  return Ending::ExitProgram;
}

}  // namespace celwheel
