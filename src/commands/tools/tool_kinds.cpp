/*
 * Turns a ToolKind into a new tool object that the caller owns. The six shape kinds share
 * ShapeTool and differ in the Shape they hand it; the three region kinds share RegionTool and
 * differ in the RegionAction.
 */
#include "commands/tools/tool_kinds.h"

#include "commands/tools/fill_tool.h"
#include "commands/tools/letters_tool.h"
#include "commands/tools/pen_tool.h"
#include "commands/tools/region_tool.h"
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
    case ToolKind::Letters:
      return std::make_unique<LettersTool>();
    case ToolKind::CopyRegion:
      return std::make_unique<RegionTool>(RegionAction::Copy);
    case ToolKind::MoveRegion:
      return std::make_unique<RegionTool>(RegionAction::Move);
    case ToolKind::MirrorRegion:
      return std::make_unique<RegionTool>(RegionAction::Mirror);
    // Pen leaves the switch instead of returning, so the return below serves both the pen and a
    // value outside the enum: the caller gets a tool in either case.
    case ToolKind::Pen:
      break;
  }
  return std::make_unique<PenTool>();
}

}  // namespace celwheel
