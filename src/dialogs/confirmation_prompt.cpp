#include "dialogs/confirmation_prompt.h"

#include "dialogs/chooser.h"
#include "dialogs/chooser_keys.h"
#include "dialogs/key_legends.h"
#include "dialogs/message_box.h"

namespace celwheel {

namespace {
constexpr int kPromptRow = 7;
constexpr int kAnswerColumn = 37;
}  // namespace

int answerAfterKey(int confirmAnswer, const KeyString& key) {
  if (isForwardKey(key)) return kConfirmNo;
  if (isBackKey(key)) return kConfirmYes;
  return confirmAnswer;
}

Confirmation confirm(Editor& editor, Rect inside, int questionColumn, std::string_view question) {
  openMessageBox(editor, inside, kBoxBorder, kConfirmKeys,
                 {{kPromptRow, questionColumn, question}});
  Confirmation result{.outcome = DialogOutcome::Cancelled, .confirmAnswer = kConfirmYes};
  // The question already shows "Yes"; only the keys that set the answer write it again.
  const Chooser prompt{
      .step = answerAfterKey,
      .show =
          [&](int answer) {
            editor.display().writeText(kPromptRow, kAnswerColumn,
                                       answer == kConfirmYes ? "Yes" : "No ");
          },
      .showAtOpen = false,
      .redrawsOn = isStepKey,
  };
  result.outcome = runChooser(editor, result.confirmAnswer, prompt);
  if (result.outcome != DialogOutcome::HostStopped && !result.yes())
    closeMessageBox(editor, inside);
  return result;
}

}  // namespace celwheel
