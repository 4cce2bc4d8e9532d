#pragma once
// The help key's cards: one screen of the keys where the user is, in the editor's own text. The
// screen is kept whole while the card shows and put back exactly by any key.
#include "editor/editor.h"

namespace celwheel {

enum class KeyCardPlace { DrawingLoop, Toolbar };

// Shows the card for `place` (the drawing loop's card is the active tool's) until a key, then
// puts the screen back; at once when the host stops.
void showKeyCard(Editor& editor, KeyCardPlace place);

}  // namespace celwheel
