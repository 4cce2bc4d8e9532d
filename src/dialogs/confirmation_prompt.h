#pragma once
// The one-line Yes/No prompt of the clear-screen and exit commands. The keys set the answer, they
// do not toggle it: "2"/"6" give No, "4"/"8" give Yes; "5" accepts, Esc cancels.
#include <string_view>

#include "dialogs/dialog_outcome.h"
#include "editor/editor.h"
#include "machine/geometry.h"

namespace celwheel {

inline constexpr int kConfirmYes = 1;
inline constexpr int kConfirmNo = 0;

// How the prompt ended, and the answer it showed then; "5" accepts the answer shown, Yes or No.
struct Confirmation {
  DialogOutcome outcome = DialogOutcome::Cancelled;
  int confirmAnswer = kConfirmYes;

  [[nodiscard]] bool yes() const {
    return outcome == DialogOutcome::Accepted && confirmAnswer == kConfirmYes;
  }
};

int answerAfterKey(int confirmAnswer, const KeyString& key);

// `question` ends in "Yes", which falls on columns 37..39. On Yes the box stays on the screen for
// the command to deal with; on No and Esc it is closed.
Confirmation confirm(Editor& editor, Rect inside, int questionColumn, std::string_view question);
// The same with the screen under the box kept in `save` instead of msgBoxSave.
Confirmation confirm(Editor& editor, Rect inside, int questionColumn, std::string_view question,
                     Block& save);

}  // namespace celwheel
