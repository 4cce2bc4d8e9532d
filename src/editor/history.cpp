#include "editor/history.h"

namespace celwheel {

void History::begin(const GraphicsMemory& picture, UndoKeeping keeping) {
  keeping_ = keeping;
  settled_ = picture.bytes();
  strokeOpen_ = false;
  steps_.clear();
}

void History::settle(const GraphicsMemory& picture, StepKind kind) {
  const ImageBytes& now = picture.bytes();
  if (now == settled_) return;
  if (kind == StepKind::Stroke) {
    if (!strokeOpen_) {
      strokeStart_ = settled_;
      strokeOpen_ = true;
    }
  } else {
    closeStroke();
    if (keeping_ == UndoKeeping::Kept) steps_.push(settled_, now);
  }
  settled_ = now;
}

void History::breakStroke() {
  closeStroke();
}

void History::closeStroke() {
  if (!strokeOpen_) return;
  strokeOpen_ = false;
  if (keeping_ == UndoKeeping::Kept) steps_.push(strokeStart_, settled_);
}

bool History::undo(GraphicsMemory& picture) {
  settle(picture, StepKind::Whole);
  closeStroke();
  if (!steps_.undo(settled_)) return false;
  picture.bytes() = settled_;
  return true;
}

bool History::redo(GraphicsMemory& picture) {
  settle(picture, StepKind::Whole);
  closeStroke();
  if (!steps_.redo(settled_)) return false;
  picture.bytes() = settled_;
  return true;
}

}  // namespace celwheel
