#include "editor/history.h"

namespace celwheel {

void History::settle(const GraphicsMemory& /*picture*/, StepKind /*kind*/) {}

void History::breakStroke() {}

}  // namespace celwheel
