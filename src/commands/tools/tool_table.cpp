#include "commands/tools/tool_table.h"

#include <array>

#include "commands/tools/fill_tool.h"
#include "commands/tools/letters_tool.h"
#include "commands/tools/pen_tool.h"
#include "commands/tools/region_tool.h"
#include "commands/tools/shape_tool.h"
#include "commands/tools/tool_commands.h"
#include "editor/key_actions.h"

namespace celwheel {

namespace {

constexpr std::array kPenCard = {
    CardLine{"{move}", "move; the pen plots"},
    CardLine{"{as-8} {as-2} {as-4} {as-6}", ""},
    CardLine{"", "as 8, 2, 4 and 6"},
    CardLine{"{pen-down}  {pen-up}", "pen down, pen up"},
    CardLine{"{toolbar}", "the toolbar: tools and more"},
    CardLine{"{undo}", "undo"},
    CardLine{"{redo}", "redo"},
    CardLine{"{onion-skin}", "onion skin on and off:"},
    CardLine{"", "the panel picked last in red,"},
    CardLine{"", "the one before it in blue"},
    CardLine{"{key-card}", "this card"},
};
constexpr std::array kPointsCard = {
    CardLine{"{move}", "move the cursor, no plotting"},
    CardLine{"{as-8} {as-2} {as-4} {as-6}", ""},
    CardLine{"", "as 8, 2, 4 and 6"},
    CardLine{"{choose} {as-5}", "fix a point where it stands;"},
    CardLine{"", "the last point draws"},
    CardLine{"{cancel}", "drop the points; with none,"},
    CardLine{"", "the plain pen again"},
    CardLine{"{pen-down}  {pen-up}", "pen down, pen up"},
    CardLine{"{undo}  {redo}", "undo, redo"},
    CardLine{"{onion-skin}", "onion skin on and off"},
    CardLine{"{toolbar}", "the toolbar"},
};
constexpr std::array kFillCard = {
    CardLine{"{move}", "move the cursor"},    CardLine{"{choose}", "fill the region of the colour"},
    CardLine{"", "under the cursor"},         CardLine{"{cancel}", "the plain pen again"},
    CardLine{"{undo}  {redo}", "undo, redo"}, CardLine{"{toolbar}", "the toolbar"},
};
constexpr std::array kLettersCard = {
    CardLine{"letters, blanks and signs", ""},
    CardLine{"", "type at the cursor"},
    CardLine{"{move}", "move the cursor"},
    CardLine{"Backspace", "take back the last character"},
    CardLine{"{choose} {as-5} {cancel}", "end: the plain pen again"},
    CardLine{"{~undo}", "undo"},
    CardLine{"{~redo}", "redo"},
    CardLine{"{toolbar}", "the toolbar"},
};
constexpr std::array kStampCard = {
    CardLine{"{move}", "move the cursor"},    CardLine{"{choose}", "fix a corner; the second"},
    CardLine{"", "takes hold of the region"}, CardLine{"{move}", "the region follows the cursor"},
    CardLine{"{choose}", "stamp it"},         CardLine{"{cancel}", "let go; with nothing held,"},
    CardLine{"", "the plain pen again"},      CardLine{"{undo}  {redo}", "undo, redo"},
    CardLine{"{toolbar}", "the toolbar"},
};
constexpr std::array kMirrorCard = {
    CardLine{"{move}", "move the cursor"},      CardLine{"{choose}", "fix a corner; the second"},
    CardLine{"", "takes hold of the region"},   CardLine{"4  6", "flip it left and right"},
    CardLine{"8  2", "flip it top and bottom"}, CardLine{"{choose}", "put it down so"},
    CardLine{"{cancel}", "leave it as it was"}, CardLine{"{toolbar}", "the toolbar"},
};

constexpr ToolKeys kPenKeys{
    "{move} move the pen, {pen-down} pen down, {pen-up} pen up, {undo} undo, {redo} redo, "
    "{toolbar} toolbar",
    kPenCard};
constexpr ToolKeys kPointKeys{
    "{move} move, {choose} fix a point, {cancel} cancel, {undo} undo, {redo} redo, {toolbar} "
    "toolbar",
    kPointsCard};
constexpr ToolKeys kLetterKeys{
    "letters and signs draw, Backspace takes one back, {choose}, {as-5} or {cancel} ends",
    kLettersCard};
constexpr ToolKeys kFillKeys{
    "{move} move, {choose} fill, {cancel} pen, {undo} undo, {redo} redo, {toolbar} toolbar",
    kFillCard};
constexpr ToolKeys kStampKeys{
    "{move} move, {choose} fix a corner, then {choose} stamps the region, {cancel} ends, "
    "{toolbar} toolbar",
    kStampCard};
constexpr ToolKeys kMirrorKeys{
    "{move} move, {choose} fix a corner, then 4 or 6 flip left-right, 8 or 2 flip top-bottom, "
    "{choose} ends",
    kMirrorCard};

template <typename T, auto... Args>
std::unique_ptr<Tool> make() {
  return std::make_unique<T>(Args...);
}
template <const Shape& S>
std::unique_ptr<Tool> makeShape() {
  return std::make_unique<ShapeTool>(S);
}

// clang-format off
constexpr std::array kTools = {
    ToolRow{ToolKind::Pen, 1, "the plain pen", "pencil", "Pen", "DRAWING", &kPenKeys, pencilCommand, make<PenTool>},
    ToolRow{ToolKind::Letters, 3, "type letters at the cursor", "letters", "Letters", "LETTERS", &kLetterKeys, toolCommand<ToolKind::Letters>, make<LettersTool>},
    ToolRow{ToolKind::FilledTriangle, 4, "three points", "filled triangle", "Filled triangle: three points", "FILLED TRIANGLE: THREE POINTS", &kPointKeys, toolCommand<ToolKind::FilledTriangle>, makeShape<kFilledTriangleShape>},
    ToolRow{ToolKind::Line, 5, "a line between two points", "line", "Line: two points", "LINE: TWO POINTS", &kPointKeys, toolCommand<ToolKind::Line>, makeShape<kLineShape>},
    ToolRow{ToolKind::Box, 6, "a box between two corners", "box", "Box: two corners", "BOX: TWO CORNERS", &kPointKeys, toolCommand<ToolKind::Box>, makeShape<kBoxShape>},
    ToolRow{ToolKind::Circle, 7, "the centre, then a point on the rim", "circle", "Circle: the centre, then a point on the rim", "CIRCLE: THE CENTRE, A RIM POINT", &kPointKeys, toolCommand<ToolKind::Circle>, makeShape<kCircleShape>},
    ToolRow{ToolKind::Triangle, 8, "three points", "triangle", "Triangle: three points", "TRIANGLE: THREE POINTS", &kPointKeys, toolCommand<ToolKind::Triangle>, makeShape<kTriangleShape>},
    ToolRow{ToolKind::DashedLine, 9, "a dashed line between two points", "dashed line", "Dashed line: two points", "DASHED LINE: TWO POINTS", &kPointKeys, toolCommand<ToolKind::DashedLine>, makeShape<kDashedLineShape>},
    ToolRow{ToolKind::Fill, 10, "fill the region under the cursor", "fill", "Fill", "FILL", &kFillKeys, toolCommand<ToolKind::Fill>, make<FillTool>},
    ToolRow{ToolKind::CopyRegion, 13, "copy a region", "copy a region", "Copy a region", "COPY A REGION", &kStampKeys, toolCommand<ToolKind::CopyRegion>, make<RegionTool, RegionAction::Copy>},
    ToolRow{ToolKind::MoveRegion, 14, "move a region", "move a region", "Move a region", "MOVE A REGION", &kStampKeys, toolCommand<ToolKind::MoveRegion>, make<RegionTool, RegionAction::Move>},
    ToolRow{ToolKind::MirrorRegion, 15, "mirror a region", "mirror a region", "Mirror a region", "MIRROR A REGION", &kMirrorKeys, toolCommand<ToolKind::MirrorRegion>, make<RegionTool, RegionAction::Mirror>},
};
// clang-format on

// Every kind has its row, in the order of the enum, and no two tools share a slot.
constexpr bool eachToolHasOneRow() {
  for (std::size_t i = 0; i < kTools.size(); ++i) {
    if (static_cast<std::size_t>(kTools[i].kind) != i) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kTools[j].slot == kTools[i].slot) return false;
    }
  }
  return kTools.size() == static_cast<std::size_t>(ToolKind::MirrorRegion) + 1;
}
static_assert(eachToolHasOneRow());

constexpr bool cardNamesKnownActions() {
  for (const ToolRow& row : kTools) {
    if (!keyPatternIsValid(row.keys->legend)) return false;
    for (const CardLine& line : row.keys->card) {
      if (!keyPatternIsValid(line.keys)) return false;
    }
  }
  return true;
}
static_assert(cardNamesKnownActions());

}  // namespace

std::span<const ToolRow> toolTable() {
  return kTools;
}

const ToolRow& toolRow(ToolKind kind) {
  return kTools[static_cast<std::size_t>(kind)];
}

const ToolRow* toolOnSlot(int slot) {
  for (const ToolRow& row : kTools) {
    if (row.slot == slot) return &row;
  }
  return nullptr;
}

std::unique_ptr<Tool> makeTool(ToolKind kind) {
  return toolRow(kind).make();
}

int activeToolSlot(const ToolState& tools) {
  if (tools.active == ToolKind::Pen && tools.penSize > 1) return kBrushSlot;
  return toolRow(tools.active).slot;
}

}  // namespace celwheel
