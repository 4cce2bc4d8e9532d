#pragma once
// The drawing loop of tool mode: the classic keys, the keys the classic ignores, and the active
// tool, which takes the keypad and "5" while it is chosen.
#include "editor/editor.h"
#include "session/drawing_loop.h"

namespace celwheel {

DrawingExit runToolDrawingLoop(Editor& editor);

}  // namespace celwheel
