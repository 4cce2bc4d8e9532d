#pragma once
// The drawing loop of tool mode: the classic keys, the keys the classic ignores, and the active
// tool, which takes the keypad and "5" while it is chosen.
#include <memory>

#include "commands/tools/tool.h"
#include "editor/editor.h"
#include "session/drawing_loop.h"

namespace celwheel {

DrawingExit runToolDrawingLoop(Editor& editor);

// One key for the active `tool` (made anew when it finishes), with its marks and the cursor arrow
// off; the history learns what the key changed, whatever the tool answered.
// Returns what the key did (Ignored when neither the tool nor tool mode's keys took it).
ToolStep takeToolKey(Editor& editor, std::unique_ptr<Tool>& tool, const KeyString& key);

}  // namespace celwheel
