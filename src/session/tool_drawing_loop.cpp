#include "session/tool_drawing_loop.h"

namespace celwheel {

// Until a tool or a tool-mode key exists the classic loop serves.
DrawingExit runToolDrawingLoop(Editor& editor) {
  return runClassicDrawingLoop(editor);
}

}  // namespace celwheel
