/*
 * Opens a message box with a question that already reads "Yes", lets a Chooser set the answer, and
 * closes the box unless the answer is an accepted Yes. The screen under the box goes into `save`
 * on opening and is needed again on closing, so nothing else may use that block in between.
 */
#include "dialogs/confirmation_prompt.h"

#include "dialogs/chooser.h"
#include "dialogs/chooser_keys.h"
#include "dialogs/key_legends.h"
#include "dialogs/message_box.h"
#include "layout/dialog_geometry.h"

namespace celwheel {

// Sets the answer outright: "6" pressed twice is still No, where stepping with a wrap would return
// to Yes.
int answerAfterKey(int confirmAnswer, const KeyString& key) {
  if (isForwardKey(key)) return kConfirmNo;
  if (isBackKey(key)) return kConfirmYes;
  return confirmAnswer;
}

Confirmation confirm(Editor& editor, Rect inside, int questionColumn, std::string_view question) {
  return confirm(editor, inside, questionColumn, question, editor.buffers.msgBoxSave);
}

Confirmation confirm(Editor& editor, Rect inside, int questionColumn, std::string_view question,
                     Block& save) {
  openMessageBoxOver(editor, save, inside, kBoxBorder, kConfirmKeys,
                     {{kBoxTextRow, questionColumn, question}});
  // The question ends in the answer it opens with.
  const std::string_view asked = question.substr(0, question.rfind(' '));
  Confirmation result{.outcome = DialogOutcome::Cancelled, .confirmAnswer = kConfirmYes};
  // The question already shows "Yes"; only the keys that set the answer write it again.
  const Chooser prompt{
      .step = answerAfterKey,
      .show =
          [&](int answer) {
            // "No " covers the last letter of "Yes".
            const std::string_view shown = answer == kConfirmYes ? "Yes" : "No ";
            editor.display().writeText(kBoxTextRow, kAnswerColumn, shown);
            showBoxValue(editor, kConfirmKeys, asked, shown);
          },
      .showAtOpen = false,
      .redrawsOn = isStepKey,
      .pointed = pickShownValueInside(inside),
  };
  result.outcome = runChooser(editor, result.confirmAnswer, prompt);
  // Esc puts confirmAnswer back to Yes, so the test uses yes(), which also requires Accepted.
  if (result.outcome != DialogOutcome::HostStopped && !result.yes())
    closeMessageBoxOver(editor, save, inside);
  return result;
}

}  // namespace celwheel
