#include "dialogs/confirmation_prompt.h"

#include "dialogs/message_box.h"

namespace celwheel {

namespace {
constexpr int kPromptRow = 7;
constexpr int kAnswerColumn = 37;
}  // namespace

int answerAfterKey(int confirmAnswer, const KeyString& key) {
  if (key == "2" || key == "6") return kConfirmNo;
  if (key == "4" || key == "8") return kConfirmYes;
  return confirmAnswer;
}

ConfirmResult confirm(Editor& editor, Rect inside, int questionColumn, std::string_view question) {
  openMessageBox(editor, inside, kBoxBorder);
  int confirmAnswer = kConfirmYes;
  editor.display().writeText(kPromptRow, questionColumn, question);
  for (;;) {
    const KeyEvent event = editor.platform.waitKey();
    if (event.quit()) return ConfirmResult::HostStopped;
    editor.state.keyString = event.key;
    const KeyString& key = event.key;
    if (key == "2" || key == "6" || key == "4" || key == "8") {
      confirmAnswer = answerAfterKey(confirmAnswer, key);
      editor.display().writeText(kPromptRow, kAnswerColumn,
                                 confirmAnswer == kConfirmYes ? "Yes" : "No ");
    }
    if (key == "5") {
      if (confirmAnswer == kConfirmYes) return ConfirmResult::Yes;
      closeMessageBox(editor, inside);
      return ConfirmResult::No;
    }
    if (key == escKey()) {
      closeMessageBox(editor, inside);
      return ConfirmResult::Cancelled;
    }
  }
}

}  // namespace celwheel
