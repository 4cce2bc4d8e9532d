#include "commands/tools/tool_kinds.h"

#include "commands/tools/pen_tool.h"

namespace celwheel {

// Every kind is the plain pen until its own tool exists.
std::unique_ptr<Tool> makeTool(ToolKind /*kind*/) {
  return std::make_unique<PenTool>();
}

}  // namespace celwheel
