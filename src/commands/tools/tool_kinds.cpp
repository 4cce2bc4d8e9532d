#include "commands/tools/tool_kinds.h"

#include "commands/tools/fill_tool.h"
#include "commands/tools/pen_tool.h"
#include "commands/tools/shape_tool.h"

namespace celwheel {

std::unique_ptr<Tool> makeTool(ToolKind kind) {
  switch (kind) {
    case ToolKind::Line:
      return std::make_unique<ShapeTool>(kLineShape);
    case ToolKind::DashedLine:
      return std::make_unique<ShapeTool>(kDashedLineShape);
    case ToolKind::Box:
      return std::make_unique<ShapeTool>(kBoxShape);
    case ToolKind::Circle:
      return std::make_unique<ShapeTool>(kCircleShape);
    case ToolKind::Triangle:
      return std::make_unique<ShapeTool>(kTriangleShape);
    case ToolKind::FilledTriangle:
      return std::make_unique<ShapeTool>(kFilledTriangleShape);
    case ToolKind::Fill:
      return std::make_unique<FillTool>();
    case ToolKind::Pen:
    case ToolKind::Letters:
    case ToolKind::CopyRegion:
    case ToolKind::MoveRegion:
    case ToolKind::MirrorRegion:
      break;
  }
  return std::make_unique<PenTool>();
}

}  // namespace celwheel
