#pragma once
#include "editor/cursor_keys.h"
#include "editor/editor.h"

namespace celwheel {

enum class DrawingExit { Toolbar, HostStopped };

// The home state: entered only at its start, left only for the toolbar (or when the host stops).
// In tool mode the tool drawing loop runs instead.
DrawingExit runDrawingLoop(Editor& editor);

// The classic program's drawing loop, whatever the mode.
DrawingExit runClassicDrawingLoop(Editor& editor);

}  // namespace celwheel
