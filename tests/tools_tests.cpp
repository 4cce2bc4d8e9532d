// The fill and pen tools of tool mode, the toolbar's marks of the active tool, and sessions of
// tools: one undo step a commit, and every change settled whatever the tool answers.
#include <gtest/gtest.h>

#include "tools_test_support.h"

namespace celwheel {
namespace {

using namespace tools_tests;

// Runs each setup twice, once alone and once with the fill added, and compares the result with an
// independent flood fill of the first picture.
TEST(FillTool, FillsTheFourConnectedRegionOfTheColourUnderTheCursor) {
  struct Case {
    const char* name;
    ToolKeys setup;  // draws the picture, ends in the fill tool
    Point at;
    int colour;
  };
  // Builds the keys for one box outline in the given colour. The box tool is still active
  // afterwards, so the loop below chooses the fill tool itself.
  auto withBox = [](Point a, Point b, int colour) {
    ToolKeys keys;
    keys.colour(colour).choose(testing::kBoxSlot).fix(a).fix(b);
    return keys;
  };
  // The cases differ in what lies under the start point. At (140,100) it is the left side of the
  // box, so the outline itself is recoloured, and the box from (159,99) to (161,101) encloses just
  // the pixel (160,100).
  std::vector<Case> cases = {
      {"open cell", ToolKeys(), {160, 100}, 2},
      {"inside a box", withBox({140, 80}, {180, 120}, 1), {160, 100}, 2},
      {"outside a box", withBox({140, 80}, {180, 120}, 1), {135, 75}, 2},
      {"the box itself", withBox({140, 80}, {180, 120}, 1), {140, 100}, 3},
      {"one pixel", withBox({159, 99}, {161, 101}, 1), {160, 100}, 2},
      {"a region touching the cell's edge", withBox({131, 71}, {150, 90}, 1), {131, 100}, 3},
  };
  // A diagonal wall: four-connected fills do not pass its corners.
  ToolKeys diagonal;
  // The line joins two opposite corners of the 59 by 59 inside, one row for each column, so
  // neighbouring pixels touch only at their corners. A fill that also spread diagonally would leak
  // through.
  diagonal.colour(1).choose(testing::kLineSlot).fix({131, 129}).fix({189, 71});
  cases.push_back({"below a diagonal", diagonal, {185, 125}, 2});
  for (Case& c : cases) {
    const auto before = runTools(c.setup.text());
    ToolKeys keys = c.setup;
    keys.colour(c.colour).choose(testing::kFillSlot).fix(c.at);
    const auto run = runTools(keys.text());
    const GraphicsMemory expected = referenceFill(pictureOf(*before), c.at, c.colour);
    const GraphicsMemory got = pictureOf(*run);
    EXPECT_EQ(got.bytes(), expected.bytes()) << c.name << "\n"
                                             << describeDifferences(expected, got);
    // Guards against a case that proves nothing: had the fill colour equalled the colour under the
    // cursor, the reference would return the picture unchanged and the comparison would pass
    // trivially.
    EXPECT_NE(got.bytes(), pictureOf(*before).bytes()) << c.name << ": something was filled";
  }
}

TEST(PenTools, BrushStepsThePenSizeAndThePencilResetsIt) {
  struct Case {
    int brushChoices;
    bool pencilAfter;
    int size;
  };
  // Each brush choice adds one to the size, and the third wraps from 3 back to 1. The last case
  // has size 3 before the pencil resets it.
  const Case cases[] = {{0, false, 1}, {1, false, 2}, {2, false, 3}, {3, false, 1}, {2, true, 1}};
  for (const Case& c : cases) {
    ToolKeys keys;
    for (int i = 0; i < c.brushChoices; ++i) keys.choose(testing::kBrushSlot);
    if (c.pencilAfter) keys.choose(testing::kPencilSlot);
    keys.moveTo({170, 100});  // the pen plots on its way
    const auto run = runTools(keys.text());
    EXPECT_EQ(run->editor->toolMode.penSize, c.size);
    EXPECT_EQ(run->editor->toolMode.active, ToolKind::Pen);
    const GraphicsMemory got = pictureOf(*run);
    // The pen extends downwards from the cursor's row: with size 2, rows 100 and 101 are drawn and
    // row 102 stays 0.
    for (int d = 0; d < 3; ++d)
      EXPECT_EQ(got.pixel(170, 100 + d), d < c.size ? 3 : 0) << "size " << c.size << " row +" << d;
  }
}

TEST(PenTools, ABrushAtTheCellsEdgeIsClipped) {
  ToolKeys keys;
  // Two brush choices give size 3, and (189,129) is the last pixel inside the cell, so without
  // clipping the pen would reach (191,131), across the frame at 190 and 130.
  keys.choose(testing::kBrushSlot).choose(testing::kBrushSlot).moveTo({189, 129});
  const auto run = runTools(keys.text());
  const GraphicsMemory got = pictureOf(*run);
  EXPECT_EQ(got.pixel(189, 129), 3);
  EXPECT_EQ(got.pixel(190, 129), 1) << "the frame stays";
  EXPECT_EQ(got.pixel(189, 130), 1) << "the frame stays";
  EXPECT_EQ(got.pixel(191, 131), 0);
}

TEST(ToolbarMarks, TheFrameAndSwatchShowTheActiveTool) {
  struct Case {
    ToolKeys keys;
    int framed;
  };
  std::vector<Case> cases = {
      {ToolKeys(), 1},
      {ToolKeys().choose(testing::kLineSlot), 5},
      {ToolKeys().choose(testing::kFillSlot), 10},
      {ToolKeys().choose(testing::kBrushSlot), 2},
      {ToolKeys().choose(testing::kBrushSlot).choose(testing::kPencilSlot), 1}};
  for (Case& c : cases) {
    // Appending F1 changes the case's own key list, which is why the loop takes its cases by
    // non-const reference.
    const auto run = runTools(c.keys.keys("<F1>").text());
    const GraphicsMemory& shown = run->memory();
    for (int slot : {1, 2, 5, 10}) {
      // Slots are 20 pixels wide, twelve to a row, starting at x = 40, so slot 5 starts at 120.
      // The slots probed are all in the top row, whose edges are at y = 0 and y = 20; x + 10 is
      // the middle of an edge.
      const int x = 40 + 20 * ((slot - 1) % 12);
      const int colour = slot == c.framed ? 2 : 3;
      EXPECT_EQ(shown.pixel(x + 10, 0), colour) << "slot " << slot << ", framed " << c.framed;
      EXPECT_EQ(shown.pixel(x + 10, 20), colour) << "slot " << slot << ", framed " << c.framed;
    }
    const bool bigPen = run->editor->toolMode.penSize > 1;
    // A pen wider than one pixel shows as a hole in the middle of the swatch, while its corner
    // keeps the pen colour 3.
    EXPECT_EQ(shown.pixel(110, 30), bigPen ? 0 : 3) << "the swatch's middle, framed " << c.framed;
    EXPECT_EQ(shown.pixel(104, 24), 3) << "the swatch's corner";
  }
}

TEST(ToolSession, EachCommitIsOneUndoStep) {
  ToolKeys keys;
  keys.choose(testing::kLineSlot).fix({140, 80}).fix({180, 120});
  keys.fix({140, 120}).moveTo({150, 110});  // a second line half done when undo comes
  const GraphicsMemory line = drawnInCell(cleanWorkScreen(), [](Graphics& g) {
    g.line({140, 80}, {180, 120});
  });
  // Esc drops the unfinished second line, so the undo must remove the first line whole. The keys
  // are copied because keys() appends to the object it is called on, and the redo run below needs
  // the same start.
  const auto undone = runTools(ToolKeys(keys).keys("<Esc> /").text());
  EXPECT_EQ(pictureOf(*undone).bytes(), cleanWorkScreen().bytes());
  // Redo must bring back the first line alone; a pixel from the cancelled preview would show up
  // here.
  const auto redone = runTools(ToolKeys(keys).keys("<Esc> / *").text());
  EXPECT_EQ(pictureOf(*redone).bytes(), line.bytes());
}

// A random session of shape tools, moves, cancels and toolbar visits: the picture is what the
// completed shapes alone draw.
TEST(ToolSession, RandomSessionLeavesOnlyTheCommits) {
  // The fixed seed repeats the same session on every run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(20240601);
  struct Kind {
    int slot;
    int points;
    void (*draw)(Graphics&, const std::vector<Point>&, int colour);
  };
  const Kind kinds[] = {
      {testing::kLineSlot, 2,
       [](Graphics& g, const std::vector<Point>& p, int c) { g.line(p[0], p[1], c); }},
      {testing::kBoxSlot, 2,
       [](Graphics& g, const std::vector<Point>& p, int c) { g.box(p[0], p[1], c); }},
      {testing::kCircleSlot, 2,
       [](Graphics& g, const std::vector<Point>& p, int c) {
         g.circle(p[0], radiusThrough(p[0], p[1]), c);
       }},
      {testing::kTriangleSlot, 3,
       [](Graphics& g, const std::vector<Point>& p, int c) {
         g.line(p[0], p[1], c);
         g.line(p[1], p[2], c);
         g.line(p[2], p[0], c);
       }},
  };
  std::uniform_int_distribution<int> px(kEditCellInside.x1, kEditCellInside.x2);
  std::uniform_int_distribution<int> py(kEditCellInside.y1, kEditCellInside.y2);
  std::uniform_int_distribution<int> pick(0, 3);
  ToolKeys keys;
  GraphicsMemory expected = cleanWorkScreen();
  for (int round = 0; round < 40; ++round) {
    const Kind& kind = kinds[pick(random)];
    const int colour = pick(random);
    keys.colour(colour).choose(kind.slot);
    std::vector<Point> points;
    const int ending = pick(random);  // 0: Esc midway, 1: toolbar midway, else complete
    // An abandoned shape gets at least one point but not its last: a two-point shape gets 1 + n %
    // 1 = 1, a triangle 1 + n % 2, so 1 or 2.
    const int fixedBeforeLeaving = ending < 2 ? 1 + pick(random) % (kind.points - 1) : kind.points;
    for (int i = 0; i < fixedBeforeLeaving; ++i) {
      keys.moveTo({px(random), py(random)});  // the preview follows
      // Braces make the x draw happen before the y draw; as arguments in parentheses their order
      // would be unspecified.
      const Point p{px(random), py(random)};
      keys.fix(p);
      points.push_back(p);
    }
    // For an abandoned shape this leaves a preview on screen for Esc or the toolbar to remove.
    // After a completed one the move must draw nothing.
    keys.moveTo({px(random), py(random)});
    if (ending == 0) keys.keys("<Esc>");
    if (ending == 1) keys.keys("<F1> <Esc>");
    if (ending >= 2) {
      // Only completed shapes enter the expected picture, in the order drawn. Order matters
      // because later shapes cross earlier ones and colour 0 erases.
      expected = drawnInCell(expected, [&](Graphics& g) { kind.draw(g, points, colour); });
    }
  }
  const auto run = runTools(keys.text());
  const GraphicsMemory got = pictureOf(*run);
  EXPECT_EQ(got.bytes(), expected.bytes()) << describeDifferences(expected, got);
}

TEST(Tools, AChangeAToolHidesIsSettledAllTheSame) {
  testing::ScriptedRun run(testing::afterTitle(""));
  run.editor->setMode(EditorMode::Tools);
  run.run();
  Editor& editor = *run.editor;
  // The run stopped waiting with the cursor arrow drawn; the loop takes it off before a key.
  editor.graphics().put({editor.state.cursorX, editor.state.cursorY}, editor.buffers.cursorArrow,
                        PutAction::ExclusiveOr);
  // These two checks fix the starting point: the history matches the screen and nothing is
  // unsaved, so what follows can be put down to the one key.
  ASSERT_EQ(editor.history.settled(), editor.graphics().memory().bytes());
  ASSERT_FALSE(editor.history.unsaved());
  std::unique_ptr<Tool> tool = std::make_unique<HidingTool>();
  // HidingTool sets a pixel and answers Handled, so its return value gives no hint of a change.
  takeToolKey(editor, tool, "x");
  EXPECT_EQ(editor.history.settled(), editor.graphics().memory().bytes());
  EXPECT_TRUE(editor.history.unsaved());
  // The hidden pixel must form an undo step of its own, so one undo brings (150,90) back to 0.
  EXPECT_TRUE(editor.history.undo(editor.graphics().memory()));
  EXPECT_EQ(editor.graphics().memory().pixel(150, 90), 0);
}

}  // namespace
}  // namespace celwheel
