#pragma once
#include "dialogs/dialog_outcome.h"
#include "editor/editor.h"
#include "machine/key_string.h"

namespace celwheel {

// The next panel after a key in the picker: "2"/"6" forward, "4"/"8" back, wrapping 1..14.
int panelAfterKey(int panel, const KeyString& key);

// Closes the toolbar, then moves a colour-2 ring over the panels until "5" or Esc. pickedPanel
// follows every step, so the next use starts where this one ended. No ring is left behind.
DialogOutcome pickPanel(Editor& editor);

}  // namespace celwheel
