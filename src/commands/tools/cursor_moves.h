#pragma once
#include "editor/editor.h"
#include "machine/key_string.h"

namespace celwheel {

// Steps the cursor by a keypad digit with the drawing loop's wraps; false for any other key, "5"
// included, which tools use to fix a point.
bool moveCursor(Editor& editor, const KeyString& key);

enum class PenMove { NotAMove, Moved, Plotted };

// The pen's one path, the classic drawing loop's and the plain pen tool's: a keypad digit steps
// the cursor (moveCursor) and, with the pen down, plots a square of the pen's size there, inside
// the edit cell. The cursor arrow must be off.
PenMove movePen(Editor& editor, const KeyString& key);

// "+" lowers the pen and "-" lifts it, whichever tool is active; false for any other key.
bool takePenKey(Editor& editor, const KeyString& key);

}  // namespace celwheel
