/*
 * Plays key scripts through the whole editor and checks what is left in graphics memory, in the
 * editor's state and on the display. afterTitle builds a script that starts past the title,
 * ScriptedRun owns the editor it drives, and run() plays the keys, so a test that needs another
 * mode sets it between construction and run(). Many expected pictures come from a second run with
 * a shorter script rather than from stored images. The toolbar pointer and the cursor arrow are
 * part of graphics memory, so a test that wants the picture beneath toggles the arrow off first.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/panel_picker.h"
#include "editor/work_screen.h"
#include "session/toolbar_loop.h"
#include "support/screen_checks.h"
#include "support/scripted_run.h"
#include "support/toolbar_keys.h"
#include "toolbar/toolbar_drawing.h"

namespace celwheel {
namespace {

using testing::ScriptedRun;

using testing::afterTitle;
using testing::kBackgroundSlot;
using testing::kColourSlot;
using testing::kDropSlot;
using testing::kLiftSlot;
using testing::kPaletteSlot;
using testing::runSlot;
using testing::toolbarAt;

// Keys that draw a small figure in the edit cell, so that screens are not trivially empty.
const std::string kFigure = "6*3 2*3 1*5 + 9*4 - 8 + 4*7 ";

TEST(Toolbar, EscRestoresTheScreenByteForByte) {
  ScriptedRun before(afterTitle(kFigure));
  before.run();
  // The scripts cover a plain visit, a visit with pointer moves and keys the toolbar ignores, and
  // two visits in a row, where a bad restore by the first would show after the second.
  for (const char* keys :
       {"<F1> <Esc>", "<F1> 6 6 2 4 8 x <F1> <Up> <Esc>", "<F1> <Esc> <F1> 4 <Esc>"}) {
    ScriptedRun run(afterTitle(std::string(kFigure) + keys));
    run.run();
    EXPECT_EQ(run.memory().bytes(), before.memory().bytes())
        << keys << "\n"
        << testing::describeDifferences(before.memory(), run.memory());
    // The trap is on while drawing and off while the toolbar is open, so it tells which loop the
    // run ended in.
    EXPECT_TRUE(run.keyboard.trapOn()) << keys << ": back in the drawing loop";
  }
}

// In the classic mode 6 and 2 step forward and 4 and 8 step back through slots 1 to 24, wrapping
// at both ends: 4 from slot 1 gives 24, and eleven 6s give 1 + 11 = 12.
TEST(Toolbar, PointerStepsAndWraps) {
  struct Case {
    const char* keys;
    int slot;
  };
  const Case cases[] = {
      {"", 1},
      {"4", 24},
      {"8", 24},
      {"4 6", 1},
      {"4 2", 1},
      {"6*11", 12},
      {"6*11 6", 13},
      {"6*11 2", 13},
      {"6*12 4", 12},
      {"6*12 8", 12},
      {"6*23", 24},
      {"6*23 6", 1},
      {"x <F1> <Up> 0", 1},
  };
  ScriptedRun plain(afterTitle("<F1>"));
  plain.run();
  // The toolbar without its pointer, from the opening's own pointer at slot 1.
  const GraphicsMemory bare = testing::withArrowToggled(
      plain.memory(), plain.editor->buffers.cursorArrow, plain.editor->tables.slot(1));
  for (const Case& c : cases) {
    ScriptedRun run(afterTitle(std::string("<F1> ") + c.keys));
    run.run();
    EXPECT_EQ(run.state().toolbarSlot, c.slot) << c.keys;
    EXPECT_EQ(run.state().lastToolbarSlot, c.slot) << c.keys;
    // Exactly one pointer, at the slot: taking it off there leaves the bare toolbar.
    const GraphicsMemory off = testing::withArrowToggled(
        run.memory(), run.editor->buffers.cursorArrow, run.editor->tables.slot(c.slot));
    // A trace left at an earlier slot, or a pointer drawn twice, would survive the toggle and
    // differ from the bare toolbar.
    EXPECT_EQ(off.bytes(), bare.bytes()) << c.keys << "\n"
                                         << testing::describeDifferences(bare, off);
  }
}

// Tests the step rule as a plain function first, then through the editor. Keys that are no step,
// such as 5, F1 or the raw scan key for Right, return the slot unchanged.
TEST(Toolbar, SlotAfterKeyTable) {
  struct Case {
    int slot;
    KeyString key;
    int next;
  };
  const Case cases[] = {{1, "4", 24},
                        {1, "8", 24},
                        {24, "2", 1},
                        {24, "6", 1},
                        {12, "6", 13},
                        {13, "4", 12},
                        {5, "5", 5},
                        {5, "x", 5},
                        {5, functionKey(1), 5},
                        {5, scanKey(kScanRight), 5}};
  for (const Case& c : cases)
    EXPECT_EQ(slotAfterKey(c.slot, c.key), c.next) << c.slot << " " << c.key;
  // Tool mode: 8 and 2 go to the other row of the 12-across grid, wrapping; 4 and 6 as before.
  const Case rows[] = {{1, "2", 13},  {1, "8", 13},  {13, "2", 1}, {22, "8", 10},
                       {12, "2", 24}, {24, "2", 12}, {1, "4", 24}, {12, "6", 13}};
  for (const Case& c : rows)
    EXPECT_EQ(slotAfterKey(c.slot, c.key, true), c.next) << c.slot << " " << c.key;
  // Through the editor: Down from slot 1 reaches slot 13 in one key in tool mode only.
  ScriptedRun tools(afterTitle("<F1> <Down> 2 2"));
  // Three steps down go 1, 13, 1, 13. If Down were ignored, the two 2s alone would end on slot 1.
  tools.editor->mode = EditorMode::Tools;
  tools.run();
  EXPECT_EQ(tools.state().toolbarSlot, 13);
  ScriptedRun classic(afterTitle("<F1> 2 2 2"));
  classic.run();
  // In the classic mode 2 is a single step forward, so three of them go from 1 to 4.
  EXPECT_EQ(classic.state().toolbarSlot, 4);
}

TEST(Toolbar, ReopensOnTheSlotUsedLast) {
  // The 6 between Esc and the second F1 belongs to the drawing loop. If the toolbar still took it,
  // the slot would be 5 instead of 4.
  ScriptedRun run(afterTitle("<F1> 6 6 6 <Esc> 6 <F1>"));
  run.run();
  EXPECT_EQ(run.state().toolbarSlot, 4);
  EXPECT_FALSE(run.keyboard.trapOn());
}

TEST(Toolbar, SlotsWithoutACommandChangeNothing) {
  // The gaps in this list are deliberate: 11 and 12 are DROP and LIFT and 16 is the pen colour,
  // which do react to 5.
  for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 20, 21}) {
    const std::string moves = "<F1> 6*" + std::to_string(slot - 1);
    // The baseline ends with the toolbar open on the same slot, so the pointer's pixels match and
    // a difference can come only from the two 5s.
    ScriptedRun before(afterTitle(moves));
    before.run();
    ScriptedRun run(afterTitle(moves + " 5 5"));
    run.run();
    EXPECT_EQ(run.memory().bytes(), before.memory().bytes()) << "slot " << slot;
    EXPECT_EQ(run.state().toolbarSlot, slot);
    EXPECT_FALSE(run.keyboard.trapOn()) << "slot " << slot << ": the toolbar is still open";
  }
}

TEST(ColourCommand, SwatchFollowsThePenColourAndThePointerStays) {
  // Indexed by the number of uses: the pen starts at colour 3, wraps to 0 on the first use and is
  // back at 3 after the fourth.
  const int expected[] = {3, 0, 1, 2, 3};
  for (int uses = 0; uses <= 4; ++uses) {
    ScriptedRun run(afterTitle(toolbarAt(kColourSlot) + "5*" + std::to_string(uses)));
    run.run();
    EXPECT_EQ(run.state().drawColor, expected[uses]) << uses << " uses";
    // The pointer at slot 16 covers part of the swatch, so it has to come off before the swatch
    // can be checked for a single colour.
    const GraphicsMemory off = testing::withArrowToggled(
        run.memory(), run.editor->buffers.cursorArrow, run.editor->tables.slot(16));
    for (const int pixel : testing::regionPixels(off, kColourSwatch)) {
      ASSERT_EQ(pixel, expected[uses])
          << uses << " uses: the swatch is one colour under the pointer";
    }
    EXPECT_NE(run.memory().bytes(), off.bytes()) << "the pointer is drawn";
  }
}

TEST(BackgroundAndPalette, StepAndAlternate) {
  struct Case {
    int uses;
    int background;
    int palette;
  };
  // The background starts at 0 and counts through sixteen colours, so 17 uses give 1. The palette
  // starts at 1 and flips on each use, so an odd count leaves 0.
  const Case cases[] = {{1, 1, 0}, {2, 2, 1}, {16, 0, 1}, {17, 1, 0}};
  for (const Case& c : cases) {
    const std::string n = std::to_string(c.uses);
    ScriptedRun back(afterTitle(toolbarAt(kBackgroundSlot) + "5*" + n));
    back.run();
    EXPECT_EQ(back.state().backgroundColor, c.background) << c.uses;
    EXPECT_EQ(back.display.background(), c.background) << c.uses;
    EXPECT_EQ(back.display.palette(), 1) << c.uses << ": background leaves the palette";

    ScriptedRun pal(afterTitle(toolbarAt(kPaletteSlot) + "5*" + n));
    pal.run();
    EXPECT_EQ(pal.display.palette(), c.palette) << c.uses;
    // Just the low bit of paletteNo has to agree with the display; its full value is left open
    // here.
    EXPECT_EQ(pal.state().paletteNo & 1, c.palette) << c.uses;
    EXPECT_EQ(pal.display.background(), 0) << c.uses;
  }
  // No colour number changes: the graphics memory is the same as before the commands.
  ScriptedRun before(afterTitle(kFigure + toolbarAt(kBackgroundSlot)));
  before.run();
  // The 6 and the closing 4 cancel out, which puts the pointer back on the background slot so that
  // its pixels match the baseline.
  ScriptedRun after(afterTitle(kFigure + toolbarAt(kBackgroundSlot) + "5 5 6 5 5 4"));
  after.run();
  EXPECT_EQ(after.memory().bytes(), before.memory().bytes());
}

TEST(PanelPicker, StepsWrapAndPersist) {
  struct Case {
    const char* keys;
    int panel;
  };
  // Fourteen panels form a ring: 4 from panel 1 gives 14, thirteen 6s reach 14 and one more
  // returns to 1. In the last case three 2s give 4, and x, F1 and 0 do nothing.
  const Case cases[] = {{"", 1},    {"4", 14},    {"8", 14},   {"4 6", 1},         {"6*6", 7},
                        {"6*7", 8}, {"6*13", 14}, {"6*14", 1}, {"2*3 x <F1> 0", 4}};
  for (const Case& c : cases) {
    // After Esc, F1 reopens the toolbar on DROP, 6 moves to LIFT next to it and 5 opens the picker
    // again.
    ScriptedRun run(afterTitle(runSlot(kDropSlot) + c.keys + " <Esc> <F1> 6 5"));
    run.run();
    // Reopened from LIFT: the picker starts where it was left, even after Esc.
    EXPECT_EQ(run.state().pickedPanel, c.panel) << c.keys;
  }
}

TEST(PanelPicker, RingIsDrawnAroundThePickedPanelInColourTwo) {
  ScriptedRun run(afterTitle(runSlot(kDropSlot) + "6*4"));
  run.run();
  const Rect frame = panelFrame(run.editor->tables, 5);
  // The ring lies one pixel outside the panel's own frame on every side, so the frame itself is
  // not overwritten.
  const Rect ring{frame.x1 - 1, frame.y1 - 1, frame.x2 + 1, frame.y2 + 1};
  // Panel 5 is the tight case: its ring uses the last column of the 320-pixel screen and must not
  // run past it.
  EXPECT_EQ(ring.x2, 319);
  for (int x = ring.x1; x <= ring.x2; ++x) {
    ASSERT_EQ(run.memory().pixel(x, ring.y1), 2) << x;
    ASSERT_EQ(run.memory().pixel(x, ring.y2), 2) << x;
  }
  for (int y = ring.y1; y <= ring.y2; ++y) {
    ASSERT_EQ(run.memory().pixel(ring.x1, y), 2) << y;
    ASSERT_EQ(run.memory().pixel(ring.x2, y), 2) << y;
  }
  // The toolbar was put back before the ring: panel 4's frame top is whole again.
  EXPECT_EQ(run.memory().pixel(200, 6), 3);
  EXPECT_EQ(run.memory().pixel(100, 10), 0);
}

TEST(PanelPicker, EscReturnsToDrawingWithNothingChanged) {
  ScriptedRun before(afterTitle(kFigure));
  before.run();
  ScriptedRun run(afterTitle(kFigure + runSlot(kDropSlot) + "6 6 <Esc>"));
  run.run();
  EXPECT_EQ(run.memory().bytes(), before.memory().bytes())
      << testing::describeDifferences(before.memory(), run.memory());
  // Esc in the picker leads straight back to drawing, not to the toolbar it was opened from.
  EXPECT_TRUE(run.keyboard.trapOn());
}

// The edit cell's inside without the cursor arrow.
std::vector<int> editCellPicture(ScriptedRun& run) {
  // Toggling the arrow at the cursor removes it only if it is drawn, so the run must have ended in
  // the drawing loop.
  const GraphicsMemory off = testing::withArrowToggled(
      run.memory(), run.editor->buffers.cursorArrow, {run.state().cursorX, run.state().cursorY});
  return testing::regionPixels(off, kEditCellInside);
}

// Goes through each panel, since a wrong position or size for a single one would go unnoticed in a
// spot check.
TEST(PanelCopy, DropThenLiftRoundTripsIntoEveryPanel) {
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    // The picker starts on panel 1, so panel n needs n - 1 steps: panel 3 is "6*2", and panel 1
    // needs no step key.
    const std::string pick = panel > 1 ? "6*" + std::to_string(panel - 1) + " " : "";
    ScriptedRun dropped(afterTitle(kFigure + runSlot(kDropSlot) + pick + "5"));
    dropped.run();
    const std::vector<int> figure = editCellPicture(dropped);
    EXPECT_EQ(testing::regionPixels(dropped.memory(), panelInside(dropped.editor->tables, panel)),
              figure)
        << "panel " << panel << ": the whole copy, also under the toolbar's area";

    // Draw over the figure, then lift the panel back: the figure returns.
    ScriptedRun lifted(afterTitle(kFigure + runSlot(kDropSlot) + pick + "5 + 3*9 <F1> 6 5 5"));
    // The closing keys reopen the toolbar on DROP, step to LIFT, open the picker and accept. No
    // panel steps are needed because the picker remembers the panel of the drop.
    lifted.run();
    EXPECT_EQ(lifted.state().pickedPanel, panel);
    EXPECT_EQ(editCellPicture(lifted), figure) << "panel " << panel;
    EXPECT_EQ(lifted.state().toolbarSlot, 12);
  }
}

// Frame after frame: in tool mode a DROP leaves the picker on the next panel; LIFT and Esc keep the
// classic rule.
TEST(PanelPicker, ToolModeMovesOnAfterADrop) {
  struct Case {
    EditorMode mode;
    std::string keys;
    int panel;
  };
  // A drop from panel 14 moves on to 1, and two drops in a row from panel 1 end on 3. Esc and LIFT
  // leave the picker where the step keys put it.
  const Case cases[] = {
      {EditorMode::Tools, runSlot(kDropSlot) + "5", 2},
      {EditorMode::Tools, runSlot(kDropSlot) + "4 5", 1},
      {EditorMode::Tools, runSlot(kDropSlot) + "6 <Esc>", 2},
      {EditorMode::Tools, runSlot(kLiftSlot) + "6 6 5", 3},
      {EditorMode::Tools, runSlot(kDropSlot) + "5 <F1> 5 5", 3},
      {EditorMode::Classic, runSlot(kDropSlot) + "5", 1},
      {EditorMode::Classic, runSlot(kDropSlot) + "5 <F1> 5 5", 1},
  };
  for (const Case& c : cases) {
    ScriptedRun run(afterTitle(kFigure + c.keys));
    run.editor->mode = c.mode;
    run.run();
    EXPECT_EQ(run.state().pickedPanel, c.panel) << c.keys;
  }
  // The second drop went into panel 2 with no step key pressed.
  ScriptedRun twice(afterTitle(kFigure + runSlot(kDropSlot) + "5 <F1> 5 5"));
  twice.editor->mode = EditorMode::Tools;
  twice.run();
  // Checking the picture as well as the number shows that the second drop used the advanced panel,
  // not just that the counter moved.
  EXPECT_EQ(testing::regionPixels(twice.memory(), panelInside(twice.editor->tables, 2)),
            editCellPicture(twice));
}

TEST(PanelCopy, LiftingAnEmptyPanelClearsTheEditCell) {
  // The 4 wraps from panel 1 to 14, which nothing has been dropped into, so the lift copies blank
  // pixels over the figure.
  ScriptedRun run(afterTitle(kFigure + runSlot(kLiftSlot) + "4 5"));
  run.run();
  EXPECT_EQ(run.state().pickedPanel, 14);
  for (const int pixel : editCellPicture(run)) ASSERT_EQ(pixel, 0);
  // The frames and the other panels are untouched.
  EXPECT_EQ(run.memory().pixel(130, 100), 1);
}

}  // namespace
}  // namespace celwheel
