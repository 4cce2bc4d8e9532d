#pragma once
// Keys that tool mode reads as the classic keys they stand for, for laptops without a keypad: the
// stand-ins of the table of keys (editor/key_actions.h), each in the places its row names. The
// classic program ignores all of them, so there every key is itself.
#include "editor/editor.h"
#include "machine/key_string.h"
#include "machine/platform.h"

namespace celwheel {

KeyString translateKey(const KeyBindings& keys, EditorMode mode, KeyPlace place,
                       const KeyString& key);

// Waits for a key as Platform::waitKey does and translates it for `place`.
KeyEvent waitTranslatedKey(Editor& editor, KeyPlace place);

}  // namespace celwheel
