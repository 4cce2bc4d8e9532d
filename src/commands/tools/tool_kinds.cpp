#include "commands/tools/tool_kinds.h"

#include "commands/tools/pen_tool.h"

namespace celwheel {

std::unique_ptr<Tool> makeTool(ToolKind kind) {
  switch (kind) {
    case ToolKind::Pen:
      break;
    default:
      break;
  }
  return std::make_unique<PenTool>();
}

}  // namespace celwheel
