/*
 * Offers the key to the pen first and to the cursor second, and reports a Stroke only when the
 * step changed the picture's pixels through a plot.
 */
#include "commands/tools/pen_tool.h"

#include "commands/tools/cursor_moves.h"

namespace celwheel {

ToolStep PenTool::handleKey(Editor& editor, const KeyString& key) {
  if (takePenKey(editor, key)) return ToolStep::Handled;
  switch (movePen(editor, key)) {
    case PenMove::NotAMove:
      return ToolStep::Ignored;
    case PenMove::Moved:
      return ToolStep::Handled;
    case PenMove::Plotted:
      return ToolStep::Stroke;
  }
  return ToolStep::Ignored;
}

}  // namespace celwheel
