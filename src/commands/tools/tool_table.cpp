/*
 * Keeps one constant row per drawing tool and answers lookups by kind or by toolbar slot. A row
 * ties the tool's slot and texts to a shared ToolKeys, the command that chooses the tool and the
 * function that makes it. Lookup by kind is a plain index, so the rows must stand in the order of
 * the enum; static_asserts stop the build when the order, the slots or the key patterns are wrong.
 * All of it is built at compile time, so there is nothing to set up before the first call.
 */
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

// Tool mode's keys for the frames and the leaps, on the cards of the tools that take them (the
// letters type them, the mirror flips with the directions).
constexpr auto kFrameLines = std::to_array<CardLine>({
    {"{next-frame}", "DROP into the next panel"},
    {"{lift-before}", "LIFT the panel before"},
    {"{play}", "play panel 1 to the last"},
    {"{leap-8} {leap-2}", ""},
    {"{leap-4} {leap-6}", ""},
    {"", "8, 2, 4, 6: eight steps"},
});

// Joins a tool's own lines and the shared frame lines into one new array, its length worked out
// from both: the pen's 11 lines and the 6 frame lines make a card of 17.
template <std::size_t N>
constexpr std::array<CardLine, N + kFrameLines.size()> withFrameLines(
    const std::array<CardLine, N>& card) {
  std::array<CardLine, N + kFrameLines.size()> lines{};
  for (std::size_t i = 0; i < N; ++i) lines[i] = card[i];
  // The frame lines start at index N, right after the tool's own, so they close each card that has
  // them.
  for (std::size_t i = 0; i < kFrameLines.size(); ++i) lines[N + i] = kFrameLines[i];
  return lines;
}

constexpr auto kPenCard = withFrameLines(std::to_array<CardLine>({
    {"{move}", "move; the pen plots"},
    {"{as-8} {as-2} {as-4} {as-6}", ""},
    {"", "as 8, 2, 4 and 6"},
    {"{pen-down}  {pen-up}", "pen down, pen up"},
    {"{toolbar}", "the toolbar: tools and more"},
    {"{undo}", "undo"},
    {"{redo}", "redo"},
    {"{onion-skin}", "onion skin on and off:"},
    {"", "red, the panel picked last;"},
    {"", "blue, the one before it"},
    {"{key-card}", "this card"},
}));
// Shared by the six shape tools, so the wording must hold for two points as well as three: "the
// last point draws".
constexpr auto kPointsCard = withFrameLines(std::to_array<CardLine>({
    {"{move}", "move the cursor, no plotting"},
    {"{as-8} {as-2} {as-4} {as-6}", ""},
    {"", "as 8, 2, 4 and 6"},
    {"{choose} {as-5}", "fix a point where it stands;"},
    {"", "the last point draws"},
    {"{cancel}", "drop the points; with none,"},
    {"", "the plain pen again"},
    {"{pen-down}  {pen-up}", "pen down, pen up"},
    {"{undo}  {redo}", "undo, redo"},
    {"{onion-skin}", "onion skin on and off"},
    {"{toolbar}", "the toolbar"},
}));
constexpr auto kFillCard = withFrameLines(std::to_array<CardLine>({
    {"{move}", "move the cursor"},
    {"{choose}", "fill the region of the colour"},
    {"", "under the cursor"},
    {"{cancel}", "the plain pen again"},
    {"{undo}  {redo}", "undo, redo"},
    {"{toolbar}", "the toolbar"},
}));
constexpr auto kLettersCard = std::to_array<CardLine>({
    {"letters, blanks and signs", ""},
    {"", "type at the cursor"},
    {"{move}", "move the cursor"},
    {"Backspace", "take back the last character"},
    {"{choose} {as-5} {cancel}", "end: the plain pen again"},
    {"{~undo}", "undo"},
    {"{~redo}", "redo"},
    {"{toolbar}", "the toolbar"},
});
// Shared by the copy and the move tool; what sets them apart stands only in the texts of their
// rows.
constexpr auto kStampCard = withFrameLines(std::to_array<CardLine>({
    {"{move}", "move the cursor"},
    {"{choose}", "fix a corner; the second"},
    {"", "takes hold of the region"},
    {"{move}", "the region moves with it"},
    {"{choose}", "stamp it"},
    {"{cancel}", "let go; with nothing held,"},
    {"", "the plain pen again"},
    {"{undo}  {redo}", "undo, redo"},
    {"{toolbar}", "the toolbar"},
}));
constexpr auto kMirrorCard = std::to_array<CardLine>({
    {"{move}", "move the cursor"},
    {"{choose}", "fix a corner; the second"},
    {"", "takes hold of the region"},
    {"4  6", "flip it left and right"},
    {"8  2", "flip it top and bottom"},
    {"{choose}", "put it down so"},
    {"{cancel}", "leave it as it was"},
    {"{toolbar}", "the toolbar"},
});

// A ToolKeys holds only a view of its card, so each card is a named constant above it. An array
// written in place here would be gone while the span still pointed at it.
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

// The constructor's arguments are template arguments, so that each combination is a plain function
// without parameters and its address fits ToolRow::make. make<RegionTool, RegionAction::Copy> and
// make<RegionTool, RegionAction::Move> are two such functions.
template <typename T, auto... Args>
std::unique_ptr<Tool> make() {
  return std::make_unique<T>(Args...);
}
// Shapes have their own maker because they are passed by reference: the template is bound to the
// shape object itself, such as kLineShape, and not to a copy of its value.
template <const Shape& S>
std::unique_ptr<Tool> makeShape() {
  return std::make_unique<ShapeTool>(S);
}

// A tool its slot's command chooses.
template <ToolKind Kind, std::unique_ptr<Tool> (*Make)()>
constexpr ToolRow chosen(int slot, std::string_view slotDoes, std::string_view cardName,
                         std::string_view says, std::string_view cardTitle, const ToolKeys& keys) {
  // The row keeps the address of `keys`, so the argument must be one of the constants above and
  // not a temporary. The command is always toolCommand<Kind>, which leaves the pen size alone; the
  // pen's row is written out in full because its command, pencilCommand, also sets the size back
  // to 1.
  return {Kind, slot, slotDoes, cardName, says, cardTitle, &keys, toolCommand<Kind>, Make};
}

// clang-format off
constexpr std::array kTools = {
    ToolRow{ToolKind::Pen, 1, "the plain pen", "pencil", "Pen", "DRAWING", &kPenKeys, pencilCommand, make<PenTool>},
    chosen<ToolKind::Letters, make<LettersTool>>(3, "type letters at the cursor", "letters", "Letters", "LETTERS", kLetterKeys),
    chosen<ToolKind::FilledTriangle, makeShape<kFilledTriangleShape>>(4, "three points", "filled triangle", "Filled triangle: three points", "FILLED TRIANGLE: THREE POINTS", kPointKeys),
    chosen<ToolKind::Line, makeShape<kLineShape>>(5, "a line between two points", "line", "Line: two points", "LINE: TWO POINTS", kPointKeys),
    chosen<ToolKind::Box, makeShape<kBoxShape>>(6, "a box between two corners", "box", "Box: two corners", "BOX: TWO CORNERS", kPointKeys),
    chosen<ToolKind::Circle, makeShape<kCircleShape>>(7, "the centre, then a point on the rim", "circle", "Circle: the centre, then a point on the rim", "CIRCLE: THE CENTRE, A RIM POINT", kPointKeys),
    chosen<ToolKind::Triangle, makeShape<kTriangleShape>>(8, "three points", "triangle", "Triangle: three points", "TRIANGLE: THREE POINTS", kPointKeys),
    chosen<ToolKind::DashedLine, makeShape<kDashedLineShape>>(9, "a dashed line between two points", "dashed line", "Dashed line: two points", "DASHED LINE: TWO POINTS", kPointKeys),
    chosen<ToolKind::Fill, make<FillTool>>(10, "fill the region under the cursor", "fill", "Fill", "FILL", kFillKeys),
    chosen<ToolKind::CopyRegion, make<RegionTool, RegionAction::Copy>>(13, "copy a region", "copy a region", "Copy a region", "COPY A REGION", kStampKeys),
    chosen<ToolKind::MoveRegion, make<RegionTool, RegionAction::Move>>(14, "move a region", "move a region", "Move a region", "MOVE A REGION", kStampKeys),
    chosen<ToolKind::MirrorRegion, make<RegionTool, RegionAction::Mirror>>(15, "mirror a region", "mirror a region", "Mirror a region", "MIRROR A REGION", kMirrorKeys),
};
// clang-format on

// Every kind has its row, in the order of the enum, and no two tools share a slot.
constexpr bool eachToolHasOneRow() {
  // Row i must hold the kind whose number is i, which is what toolRow relies on. The inner loop
  // compares a slot only with the rows before it, so each pair is compared once.
  for (std::size_t i = 0; i < kTools.size(); ++i) {
    if (static_cast<std::size_t>(kTools[i].kind) != i) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kTools[j].slot == kTools[i].slot) return false;
    }
  }
  // The loop alone would pass a table that lacks its last rows; the count catches that.
  // MirrorRegion stands here as the last kind, so a kind added after it must take its place in
  // this line.
  return kTools.size() == static_cast<std::size_t>(ToolKind::MirrorRegion) + 1;
}
static_assert(eachToolHasOneRow());

// Checks the legend and the keys column of each card line, so a pattern that keyPatternIsValid
// refuses stops the build instead of reaching the screen. The `does` column is plain text and is
// not checked. A card shared by several rows is simply checked again.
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

// Indexes without a range check: `kind` must be one of the enum's values. eachToolHasOneRow
// guarantees that the row found is the one for that kind.
const ToolRow& toolRow(ToolKind kind) {
  return kTools[static_cast<std::size_t>(kind)];
}

// Slots have gaps, so this searches instead of indexing. Slot 10 gives the fill row; slot 2, the
// brush, gives nullptr because the brush is the pen at a larger size and has no row of its own.
// The pointer leads into the constant table and stays valid.
const ToolRow* toolOnSlot(int slot) {
  for (const ToolRow& row : kTools) {
    if (row.slot == slot) return &row;
  }
  return nullptr;
}

// Each call makes another object, so no points or corners carry over from an earlier tool of the
// same kind.
std::unique_ptr<Tool> makeTool(ToolKind kind) {
  return toolRow(kind).make();
}

int activeToolSlot(const ToolModeState& toolMode) {
  // The pen size counts only while the pen is active: a pen of size 3 gives slot 2 and one of size
  // 1 gives slot 1, but with the fill tool active the answer is 10 whatever the size.
  if (toolMode.active == ToolKind::Pen && toolMode.penSize > 1) return kBrushSlot;
  return toolRow(toolMode.active).slot;
}

}  // namespace celwheel
