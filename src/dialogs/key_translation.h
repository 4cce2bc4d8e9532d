#pragma once
// Keys that tool mode reads as the classic keys they stand for, for laptops without a keypad: the
// arrows as 8, 2, 4 and 6 everywhere; in the boxes, prompts and choosers Enter as "5" and PgUp,
// PgDn as 9, 3 (which number prompts take as steps of ten); in the drawing loop Home, PgUp, End and
// PgDn as 7, 9, 1 and 3. The classic program ignores all of them, so there every key is itself.
#include "editor/editor.h"
#include "machine/key_string.h"
#include "machine/platform.h"

namespace celwheel {

enum class KeyPlace { DrawingLoop, Dialog };

KeyString translateKey(EditorMode mode, KeyPlace place, const KeyString& key);

// Waits for a key as Platform::waitKey does and translates it for `place`.
KeyEvent waitTranslatedKey(Editor& editor, KeyPlace place);

}  // namespace celwheel
