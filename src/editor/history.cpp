#include "editor/history.h"

namespace celwheel {

void History::settle(const GraphicsMemory& /*picture*/, StepKind /*kind*/) {}

void History::breakStroke() {}

bool History::undo(GraphicsMemory& /*picture*/) {
  return false;
}

bool History::redo(GraphicsMemory& /*picture*/) {
  return false;
}

}  // namespace celwheel
