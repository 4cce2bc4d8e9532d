/*
 * Maps the active tool to the two texts of its legend: the keys it takes, and its name with the
 * points it asks for. Tools that take the same keys share one key text: the six shapes use
 * kPointKeys, copy and move use kStampKeys.
 */
#include "commands/tools/tool_legend.h"

namespace celwheel {

namespace {

constexpr std::string_view kPenKeys =
    "1-9 move the pen, + pen down, - pen up, / undo, * redo, F1 toolbar";
constexpr std::string_view kPointKeys =
    "1-9 move, 5 fix a point, Esc cancel, / undo, * redo, F1 toolbar";
constexpr std::string_view kLetterKeys =
    "letters and signs draw, Backspace takes one back, Enter or Esc ends";
constexpr std::string_view kFillKeys = "1-9 move, 5 fill, Esc pen, / undo, * redo, F1 toolbar";
constexpr std::string_view kStampKeys =
    "1-9 move, 5 fix a corner, then 5 stamps the region, Esc ends, F1 toolbar";
// Separate from the stamp keys because the directions flip the region here once it is held, and
// the closing 5 ends instead of stamping.
constexpr std::string_view kMirrorKeys =
    "1-9 move, 5 fix a corner, then 4 or 6 flip left-right, 8 or 2 flip top-bottom, 5 ends";

}  // namespace

Place toolPlace(ToolKind kind) {
  switch (kind) {
    case ToolKind::Pen:
      return {kPenKeys, "Pen"};
    case ToolKind::Letters:
      return {kLetterKeys, "Letters"};
    case ToolKind::FilledTriangle:
      return {kPointKeys, "Filled triangle: three points"};
    case ToolKind::Line:
      return {kPointKeys, "Line: two points"};
    case ToolKind::Box:
      return {kPointKeys, "Box: two corners"};
    case ToolKind::Circle:
      return {kPointKeys, "Circle: the centre, then a point on the rim"};
    case ToolKind::Triangle:
      return {kPointKeys, "Triangle: three points"};
    case ToolKind::DashedLine:
      return {kPointKeys, "Dashed line: two points"};
    case ToolKind::Fill:
      return {kFillKeys, "Fill"};
    case ToolKind::CopyRegion:
      return {kStampKeys, "Copy a region"};
    case ToolKind::MoveRegion:
      return {kStampKeys, "Move a region"};
    case ToolKind::MirrorRegion:
      return {kMirrorKeys, "Mirror a region"};
  }
  // Each listed kind returns inside the switch; a value outside the enum reads as the pen.
  return {kPenKeys, "Pen"};
}

}  // namespace celwheel
