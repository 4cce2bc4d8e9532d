#pragma once
// The drawing loop's pure key rules: a key's numeric value, the pen keys and the cursor's step
// with its wraps to the edit cell inside.
#include "layout/fixed_tables.h"
#include "machine/geometry.h"
#include "machine/key_string.h"

namespace celwheel {

// The numeric value of a key string: the decimal number at its start after blanks, tabs and line
// feeds, or 0. Only "1".."9" are above 0 among the keys a poll can give.
int keyNumericValue(const KeyString& key);

// The pen keys: "+" lowers the pen, "-" lifts it, anything else leaves it.
int penAfterKey(int penDown, const KeyString& key);

// One cursor step by the direction of digit d, wrapped to the edit cell inside.
Point stepCursor(Point cursor, Step step);

}  // namespace celwheel
