#include "commands/tools/region_tool.h"

#include <algorithm>

#include "commands/tools/cursor_moves.h"
#include "dialogs/chooser_keys.h"
#include "editor/cursor_keys.h"

namespace celwheel {

// The marks depend on the picture under a held region, which an undo may change, so they are
// worked out afresh each time they go on and taken off with the same mask.
void RegionTool::toggleMarks(Editor& editor) {
  GraphicsMemory& picture = editor.graphics().memory();
  if (!marksOn_) computeMarks(picture, editor.state);
  marks_.toggle(picture);
  marksOn_ = !marksOn_;
}

ToolStep RegionTool::handleKey(Editor& editor, const KeyString& key) {
  if (takePenKey(editor, key)) return ToolStep::Handled;
  switch (phase_) {
    case Phase::Marking:
      return mark(editor, key);
    case Phase::Holding:
      return hold(editor, key);
    case Phase::Mirroring:
      return mirror(editor, key);
  }
  return ToolStep::Ignored;
}

void RegionTool::abandon(Editor& /*editor*/) {
  letGo();
}

ToolStep RegionTool::mark(Editor& editor, const KeyString& key) {
  const EditorState& state = editor.state;
  if (moveCursor(editor, key)) return ToolStep::Handled;
  if (key == escKey()) {
    if (!cornerFixed_) return ToolStep::Finished;
    cornerFixed_ = false;
    return ToolStep::Handled;
  }
  if (key != kAcceptKey) return ToolStep::Ignored;
  const Point at{state.cursorX, state.cursorY};
  if (!cornerFixed_) {
    corner_ = at;
    cornerFixed_ = true;
    return ToolStep::Handled;
  }
  cornerFixed_ = false;
  region_ = {std::min(corner_.x, at.x), std::min(corner_.y, at.y), std::max(corner_.x, at.x),
             std::max(corner_.y, at.y)};
  // The cursor keeps to the edit cell, so a region always fits; one that did not is not taken.
  if (!editor.graphics().capture(region_, taken_)) return ToolStep::Handled;
  shown_ = taken_;
  grip_ = {at.x - region_.x1, at.y - region_.y1};
  stamped_ = false;
  flippedX_ = false;
  flippedY_ = false;
  phase_ = action_ == RegionAction::Mirror ? Phase::Mirroring : Phase::Holding;
  return ToolStep::Handled;
}

ToolStep RegionTool::hold(Editor& editor, const KeyString& key) {
  if (moveCursor(editor, key)) return ToolStep::Handled;
  if (key == escKey()) {
    letGo();
    return ToolStep::Handled;
  }
  if (key != kAcceptKey) return ToolStep::Ignored;
  GraphicsMemory& picture = editor.graphics().memory();
  putDown(picture, landing(editor.state));
  copyCellInside(scratch_.memory, picture);
  stamped_ = true;
  return ToolStep::Committed;
}

ToolStep RegionTool::mirror(Editor& editor, const KeyString& key) {
  if (key == "4" || key == "6") {
    flip(1, 0);
    return ToolStep::Handled;
  }
  if (key == "8" || key == "2") {
    flip(0, 1);
    return ToolStep::Handled;
  }
  if (key == escKey()) {
    letGo();
    return ToolStep::Handled;
  }
  if (key != kAcceptKey) return keyNumericValue(key) > 0 ? ToolStep::Handled : ToolStep::Ignored;
  const bool changed = flippedX_ || flippedY_;
  if (changed) {
    GraphicsMemory& picture = editor.graphics().memory();
    putDown(picture, landing(editor.state));
    copyCellInside(scratch_.memory, picture);
  }
  letGo();
  return changed ? ToolStep::Committed : ToolStep::Handled;
}

void RegionTool::letGo() {
  phase_ = Phase::Marking;
  cornerFixed_ = false;
}

Point RegionTool::landing(const EditorState& state) const {
  if (phase_ == Phase::Mirroring) return region_.topLeft();
  return {state.cursorX - grip_.x, state.cursorY - grip_.y};
}

void RegionTool::putDown(const GraphicsMemory& picture, Point at) {
  scratch_.copy(picture);
  if (action_ == RegionAction::Move && !stamped_) scratch_.graphics.framedBox(region_, 0, {});
  scratch_.graphics.put(at, shown_, PutAction::Replace);
}

// While marking, the box from the fixed corner to the cursor; while a region is held or being
// mirrored, what putting it down would change, inside a box one pixel round where it lands.
void RegionTool::computeMarks(const GraphicsMemory& picture, const EditorState& state) {
  marks_.clear();
  const Point cursor{state.cursorX, state.cursorY};
  if (phase_ == Phase::Marking) {
    if (!cornerFixed_) return;
    frame_.clear();
    frame_.graphics.box(corner_, cursor);
    marks_.addDrawn(frame_.memory);
    return;
  }
  const Point at = landing(state);
  putDown(picture, at);
  marks_.addDifference(picture, scratch_.memory);
  frame_.clear();
  frame_.graphics.box({at.x - 1, at.y - 1}, {at.x + shown_.width(), at.y + shown_.height()});
  marks_.addDrawn(frame_.memory);
}

void RegionTool::flip(int dx, int dy) {
  flippedX_ = flippedX_ != (dx != 0);
  flippedY_ = flippedY_ != (dy != 0);
  const int w = taken_.width();
  const int h = taken_.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      shown_.set(x, y, taken_.at(flippedX_ ? w - 1 - x : x, flippedY_ ? h - 1 - y : y));
}

}  // namespace celwheel
