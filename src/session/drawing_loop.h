#pragma once
#include "editor/editor.h"
#include "layout/fixed_tables.h"
#include "machine/key_string.h"

namespace celwheel {

// The numeric value of a key string: the decimal number at its start after blanks, tabs and line
// feeds, or 0. Only "1".."9" are above 0 among the keys a poll can give.
int keyNumericValue(const KeyString& key);

// The pen keys: "+" lowers the pen, "-" lifts it, anything else leaves it.
int penAfterKey(int penDown, const KeyString& key);

// One cursor step by the direction of digit d, wrapped to the edit cell inside.
Point stepCursor(Point cursor, Step step);

enum class DrawingExit { Toolbar, HostStopped };

// The home state: entered only at its start, left only for the toolbar (or when the host stops).
// In tool mode the tool drawing loop runs instead.
DrawingExit runDrawingLoop(Editor& editor);

// The classic program's drawing loop, whatever the mode.
DrawingExit runClassicDrawingLoop(Editor& editor);

}  // namespace celwheel
