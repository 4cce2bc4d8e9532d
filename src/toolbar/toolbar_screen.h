#pragma once
// What commands do to the open toolbar: put back the strip it covers, or draw its pointer again.
// The toolbar's own loop and the commands both use these, so they sit below the command table.
#include "editor/editor.h"

namespace celwheel {

// Puts back the screen strip the toolbar covered.
void closeToolbar(Editor& editor);

// Draws the pointer at toolbarSlot and remembers it as lastToolbarSlot.
void redrawPointer(Editor& editor);

// Exclusive-ors the pointer onto `slot`; drawing it twice takes it off.
void putPointer(Editor& editor, int slot);

}  // namespace celwheel
