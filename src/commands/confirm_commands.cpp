#include "commands/confirm_commands.h"

#include "dialogs/confirmation_prompt.h"

namespace celwheel {

namespace {

Ending endingOf(ConfirmResult result, Ending onYes) {
  switch (result) {
    case ConfirmResult::Yes:
      return onYes;
    case ConfirmResult::HostStopped:
      return Ending::HostStopped;
    case ConfirmResult::No:
    case ConfirmResult::Cancelled:
      break;
  }
  return Ending::ResumeToolbar;
}

}  // namespace

Ending clearScreenCommand(Editor& editor) {
  const ConfirmResult result = confirm(editor, kClearPromptInside, 23, "Clear Screen? Yes");
  if (result == ConfirmResult::Yes) editor.display().clearScreen();
  return endingOf(result, Ending::FrameDrawing);
}

Ending exitCommand(Editor& editor) {
  const ConfirmResult result = confirm(editor, kExitPromptInside, 15, "Exit THE CELWHEEL II? Yes");
  if (result == ConfirmResult::Yes) {
    editor.display().setTextMode(80);
    editor.display().clearScreen();
  }
  return endingOf(result, Ending::ExitProgram);
}

}  // namespace celwheel
