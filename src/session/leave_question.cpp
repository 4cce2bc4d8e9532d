/*
 * Asks about unsaved work by borrowing the keyboard and the key string for one prompt, and gives
 * both back when the run goes on.
 */
#include "session/leave_question.h"

#include "dialogs/confirmation_prompt.h"
#include "layout/dialog_geometry.h"

namespace celwheel {

bool leaveConfirmed(Editor& editor) {
  if (!editor.rules().asksBeforeLeaving || !editor.history.unsaved()) return true;
  Keyboard& keyboard = editor.platform.keyboard();
  // F1 is an ordinary key here whatever the screen under the question was doing.
  const bool trapWasOn = keyboard.trapOn();
  keyboard.setTrap(false);
  const KeyString keyBefore = editor.state.keyString;
  const Confirmation answer =
      confirm(editor, kLongQuestionInside, kLongQuestionColumn, "Leave Without Saving? Yes",
              editor.buffers.leaveQuestionSave);
  // A host stop during the question counts as Yes. The trap and the key string stay as they are,
  // since the run is ending.
  if (answer.yes() || answer.outcome == DialogOutcome::HostStopped) return true;
  keyboard.setTrap(trapWasOn);
  editor.state.keyString = keyBefore;
  return false;
}

void askBeforeLeaving(Editor& editor) {
  editor.platform.setCloseQuestion([&editor] { return leaveConfirmed(editor); });
}

}  // namespace celwheel
