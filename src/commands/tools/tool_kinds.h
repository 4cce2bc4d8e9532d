#pragma once
#include <memory>

#include "commands/tools/tool.h"
#include "editor/tool_state.h"

namespace celwheel {

// A fresh tool of `kind`, with nothing fixed yet.
std::unique_ptr<Tool> makeTool(ToolKind kind);

}  // namespace celwheel
