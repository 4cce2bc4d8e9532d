#pragma once
// The one key loop of every chooser: wait for a key, keep it in keyString, take the shown value
// off, step the value, then accept, cancel or show the value again and wait for the next key.
// The choosers differ only in the rules below. The pointer is taken as those keys: a press on a
// value moves to it and accepts ("5"), the right button cancels (Esc), each notch of the wheel
// steps ("6" towards the user, "4" away: one step, in the toolbar too).
#include <functional>
#include <optional>

#include "dialogs/dialog_outcome.h"
#include "editor/editor.h"

namespace celwheel {

struct Chooser {
  // The value after a key; it runs on every key, the accept and cancel keys included.
  std::function<int(int value, const KeyString& key)> step = {};
  // Takes the shown value off the screen after every key, before the key acts. Optional.
  std::function<void(int value)> erase = {};
  // Shows the value: when the chooser opens (if `showAtOpen`) and after every key that neither
  // accepts nor cancels, or only after the keys `redrawsOn` picks when it is set. Optional.
  std::function<void(int value)> show = {};
  bool showAtOpen = true;
  bool (*redrawsOn)(const KeyString& key) = nullptr;
  // Esc puts back the value the chooser opened with.
  bool restoreOnCancel = true;
  // What the accept key does: true ends the chooser, false takes the next key. Unset, it ends it.
  std::function<bool(int value)> accept = {};
  // The value a press of the pointer at `at` picks, while `value` is chosen; nullopt where it
  // picks none. Unset, a press picks nothing.
  std::function<std::optional<int>(Point at, int value)> pointed = {};
  // The words of the value a press at a place would pick, for the host's legend of what is under
  // the pointer. Unset, what the place says (a box of one value).
  std::function<std::string(int value)> named = {};
  // A press of the left button that picks nothing cancels, as Esc does, instead of being ignored.
  bool pressElsewhereCancels = false;
  // Tool mode's help key shows this card; unset, the card of the place last told.
  std::function<void()> card = {};
};

// For a box that shows its one value: a press inside `inside` picks the value shown.
std::function<std::optional<int>(Point, int)> pickShownValueInside(Rect inside);

// Runs `chooser` on `value` until it is accepted or cancelled, leaving the key that ended it in
// keyString. On HostStopped it returns at once.
DialogOutcome runChooser(Editor& editor, int& value, const Chooser& chooser);

}  // namespace celwheel
