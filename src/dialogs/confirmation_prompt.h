#pragma once
// The one-line Yes/No prompt of the clear-screen and exit commands. The keys set the answer, they
// do not toggle it: "2"/"6" give No, "4"/"8" give Yes; "5" accepts, Esc cancels.
#include <string_view>

#include "editor/editor.h"
#include "platform/geometry.h"

namespace celwheel {

inline constexpr int kConfirmYes = 1;
inline constexpr int kConfirmNo = 0;

enum class ConfirmResult { Yes, No, Cancelled, HostStopped };

int answerAfterKey(int confirmAnswer, const KeyString& key);

// `question` ends in "Yes", which falls on columns 37..39. On Yes the box stays on the screen for
// the command to deal with; on No and Esc it is closed.
ConfirmResult confirm(Editor& editor, Rect inside, int questionColumn, std::string_view question);

}  // namespace celwheel
