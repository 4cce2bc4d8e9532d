#pragma once
// The keys that tool mode gives a meaning in the drawing loop, after the active tool has passed on
// them. The classic program ignores every one of them.
#include "machine/key_string.h"

namespace celwheel {

enum class ModeKey { None, Undo, Redo };

ModeKey modeKeyFor(const KeyString& key);

}  // namespace celwheel
