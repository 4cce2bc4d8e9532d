/*
 * Collects points in points_ and keeps marks_ as the shape through them and the cursor. fixed_
 * drives it all: 0 means no shape is under way, and between keys it stays below shape_.points.
 */
#include "commands/tools/shape_tool.h"

#include "commands/tools/cursor_moves.h"
#include "dialogs/chooser_keys.h"

namespace celwheel {

void ShapeTool::toggleMarks(Editor& editor) {
  // The second call removes the marks only if marks_ and fixed_ have not changed since the first,
  // so marks must be off before a key is handled.
  if (fixed_ > 0) marks_.toggle(editor.graphics().memory());
}

ToolStep ShapeTool::handleKey(Editor& editor, const KeyString& key) {
  EditorState& state = editor.state;
  if (moveCursor(editor, key)) {
    if (fixed_ > 0) markThroughCursor(editor);
    return ToolStep::Handled;
  }
  if (key == kAcceptKey) {
    points_[static_cast<std::size_t>(fixed_)] = {state.cursorX, state.cursorY};
    if (++fixed_ < shape_.points) {
      markThroughCursor(editor);
      return ToolStep::Handled;
    }
    // The preview may hold this very shape, and adding it again by exclusive or would cancel it
    // out.
    marks_.clear();
    shape_.cover(scratch_, {points_.data(), static_cast<std::size_t>(fixed_)}, marks_);
    marks_.paint(editor.graphics().memory(), state.drawColor);
    fixed_ = 0;
    return ToolStep::Committed;
  }
  if (key == escKey()) {
    if (fixed_ == 0) return ToolStep::Finished;
    fixed_ = 0;
    return ToolStep::Handled;
  }
  return takePenKey(editor, key) ? ToolStep::Handled : ToolStep::Ignored;
}

void ShapeTool::abandon(Editor& /*editor*/) {
  fixed_ = 0;
}

void ShapeTool::markThroughCursor(const Editor& editor) {
  // Works on a copy, so the cursor's passing place never enters points_.
  std::array<Point, 3> through = points_;
  through[static_cast<std::size_t>(fixed_)] = {editor.state.cursorX, editor.state.cursorY};
  marks_.clear();
  shape_.cover(scratch_, {through.data(), static_cast<std::size_t>(fixed_) + 1}, marks_);
}

}  // namespace celwheel
