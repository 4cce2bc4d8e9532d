#pragma once
// The keys that tool mode gives a meaning in the drawing loop, after the active tool has passed on
// them. The classic program ignores every one of them.
#include "machine/key_string.h"

namespace celwheel {

enum class ModeKey { None, Undo, Redo, OnionSkin, Help };

ModeKey modeKeyFor(const KeyString& key);

// F2, the help key: the classic program ignores it everywhere and no tool types it. The toolbar
// takes it too.
const KeyString& helpKey();

}  // namespace celwheel
