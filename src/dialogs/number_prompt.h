#pragma once
// The number prompt: a one-line message box in which the keypad steps a whole-number field
// between two bounds, wrapping at both ends. "5" accepts the shown value, Esc puts back the value
// the field had when the prompt opened. Every prompt of the playback command is one of these.
#include <string>
#include <string_view>

#include "dialogs/dialog_outcome.h"
#include "editor/editor.h"
#include "layout/dialog_geometry.h"
#include "machine/geometry.h"

namespace celwheel {

struct NumberPrompt {
  std::string_view label;
  Rect inside;  // the framed box's inside; the captured block is this plus its border
  int valueColumn = 0;
  int valueWidth = 0;
  int low = 0;
  int high = 0;
};

// Runs the prompt on `field`, leaving the key that ended it in keyString. The box is gone again
// when it returns Accepted or Cancelled; on HostStopped it returns at once.
DialogOutcome runNumberPrompt(Editor& editor, int& field, const NumberPrompt& prompt);

// A blank and the decimal digits, cut to `width` characters.
std::string promptValueText(int value, int width);

// "2"/"6" add one, "4"/"8" take one away, other keys change nothing; below `low` wraps to `high`,
// above `high` to `low`. A `leap` above 0 (tool mode) makes "3" add it and "9" take it away, with
// the same wrap; like "2" and "8", the key lower on the keypad adds.
int promptValueAfterKey(int value, const KeyString& key, int low, int high, int leap = 0);

}  // namespace celwheel
