/*
 * Plays scripted keys through the title screen and the drawing loop, then inspects the state and
 * the pixels left when the script runs out. The cursor arrow is part of the screen, so most tests
 * toggle it off at the cursor's last position before they look at what was plotted. That position
 * must be exact, since toggling anywhere else would add an arrow instead of removing one. A run
 * that just passes the title serves as the untouched work screen to compare with.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/work_screen.h"
#include "session/drawing_loop.h"
#include "support/screen_checks.h"
#include "support/scripted_run.h"
#include "support/toolbar_keys.h"

namespace celwheel {
namespace {

using testing::ScriptedRun;

TEST(DrawingLoop, CursorWrapsEachCoordinateOnItsOwn) {
  struct Case {
    Point from;
    int key;
    Point to;
  };
  // The cursor lives in x 131 to 189 and y 71 to 129, and a step past one end lands on the other.
  // A diagonal may wrap in one coordinate alone: key 9 from (150,71) moves x on to 151 while y
  // jumps from 71 to 129.
  const Case cases[] = {
      {{131, 100}, 4, {189, 100}}, {{189, 100}, 6, {131, 100}}, {{160, 71}, 8, {160, 129}},
      {{160, 129}, 2, {160, 71}},  {{131, 71}, 7, {189, 129}},  {{189, 129}, 3, {131, 71}},
      {{150, 71}, 9, {151, 129}},  {{131, 129}, 1, {189, 71}},  {{160, 100}, 5, {160, 100}},
      {{189, 71}, 9, {131, 129}},
  };
  const FixedTables tables = FixedTables::load();
  for (const Case& c : cases) {
    const Point got = stepCursor(c.from, tables.direction(c.key));
    EXPECT_EQ(got, c.to) << "key " << c.key << " from " << c.from.x << "," << c.from.y;
  }
}

TEST(DrawingLoop, OnlyDigitKeysHaveANumericValue) {
  struct Case {
    KeyString key;
    int value;
  };
  // The value 0 stands both for the digit 0 and for keys that are no digit, so it cannot tell them
  // apart. A leading blank is skipped, as " 7" shows, while a blank alone gives 0.
  const Case cases[] = {{"1", 1},
                        {"9", 9},
                        {"5", 5},
                        {"0", 0},
                        {"+", 0},
                        {"-", 0},
                        {"a", 0},
                        {"\x1b", 0},
                        {"\r", 0},
                        {" ", 0},
                        {functionKey(1), 0},
                        {scanKey(kScanUp), 0},
                        {" 7", 7}};
  for (const Case& c : cases) EXPECT_EQ(keyNumericValue(c.key), c.value) << "key " << c.key;
}

// Walks from the start (160,100) and checks the position and what was plotted.
TEST(DrawingLoop, ScriptedMovesWrapAndPlotOnePixelEach) {
  struct Case {
    const char* keys;
    Point cursor;
  };
  const Case cases[] = {
      {"4*29 4", {189, 100}},  // 160 - 29 = 131, then wraps
      {"6*29 6", {131, 100}}, {"8*29 8", {160, 129}},
      {"2*29 2", {160, 71}},  {"7*29 7", {189, 129}},  // both at their low ends together
  };
  for (const Case& c : cases) {
    // The start is 29 pixels from each edge of the range, so 29 moves reach the edge exactly and
    // the thirtieth wraps.
    ScriptedRun run(testing::afterTitle(c.keys));
    run.run();
    EXPECT_EQ(run.state().cursorX, c.cursor.x) << c.keys;
    EXPECT_EQ(run.state().cursorY, c.cursor.y) << c.keys;
    const GraphicsMemory plain =
        testing::withArrowToggled(run.memory(), run.editor->buffers.cursorArrow, c.cursor);
    // A move plots the pixel it arrives at, not the one it leaves. The path stops short of coming
    // round to x 160 or y 100 again, so the start stays blank.
    EXPECT_EQ(plain.pixel(c.cursor.x, c.cursor.y), 3) << c.keys;
    EXPECT_EQ(plain.pixel(160, 100), 0) << c.keys << ": the start gets no pixel";
  }
}

TEST(DrawingLoop, PenKeysDecideWhatTheNextMovesPlot) {
  ScriptedRun run(testing::afterTitle("- 6 6 - + + 6 6 - 6"));
  run.run();
  const GraphicsMemory plain =
      testing::withArrowToggled(run.memory(), run.editor->buffers.cursorArrow, {165, 100});
  // The pen goes up for 161 and 162, is down again for 163 and 164, and is up for 165. The
  // repeated - and + must leave the pen as the last of them set it.
  const int expected[] = {0, 0, 1, 1, 0};  // x 161..165 plotted?
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(plain.pixel(161 + i, 100), expected[i] * 3) << "x " << 161 + i;
  }
  EXPECT_EQ(run.state().penDown, 0);
}

TEST(DrawingLoop, KeysWithoutADirectionChangeNothing) {
  ScriptedRun reference(testing::kPastTitle);
  reference.run();
  ScriptedRun run(std::string(testing::kPastTitle) +
                  "5 0 a Z <Esc> <Enter> <Space> <Backspace> <Tab> <Up> <Down> <Left> <Right> "
                  "<Home> <F2> <F3> <F10> # . + 5");
  run.run();
  // The cursor has not moved, so both screens carry the arrow in the same place and can be
  // compared whole without toggling it. The last 5 comes with the pen down and still must not
  // plot.
  EXPECT_EQ(run.memory().bytes(), reference.memory().bytes())
      << testing::describeDifferences(reference.memory(), run.memory());
  EXPECT_EQ(run.state().cursorX, 160);
  EXPECT_EQ(run.state().cursorY, 100);
}

TEST(DrawingLoop, ArrowIsDrawnExactlyOnceAtTheCursor) {
  ScriptedRun run(testing::afterTitle("3*40 9*7"));
  run.run();
  // Forty steps of key 3 wrap both coordinates on the thirtieth and end at (141,81); seven of key
  // 9 then lead to (148,74).
  const Point cursor{run.state().cursorX, run.state().cursorY};
  const GraphicsMemory plain =
      testing::withArrowToggled(run.memory(), run.editor->buffers.cursorArrow, cursor);
  // Off the edit cell's inside, nothing but the frames: the arrow left no trace behind.
  ScriptedRun fresh(testing::kPastTitle);
  fresh.run();
  const GraphicsMemory frames =
      testing::withArrowToggled(fresh.memory(), fresh.editor->buffers.cursorArrow, {160, 100});
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // The moves plotted inside the edit cell, so that area rightly differs from the fresh
      // screen.
      if (kEditCellInside.contains({x, y})) continue;
      ASSERT_EQ(plain.pixel(x, y), frames.pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(DrawingLoop, ArrowOverTheFramesIsRestoredByTheNextMove) {
  // At (189,129) the arrow block reaches x 195 / y 135, over frames and panel insides.
  ScriptedRun run(testing::afterTitle("- 3*29 7"));
  run.run();
  ScriptedRun fresh(testing::kPastTitle);
  fresh.run();
  // With the pen up nothing is plotted: 29 diagonal steps reach (189,129) and key 7 steps back to
  // (188,128). Once each screen loses its arrow, the two must agree byte for byte.
  const GraphicsMemory a =
      testing::withArrowToggled(run.memory(), run.editor->buffers.cursorArrow, {188, 128});
  const GraphicsMemory b =
      testing::withArrowToggled(fresh.memory(), fresh.editor->buffers.cursorArrow, {160, 100});
  EXPECT_EQ(a.bytes(), b.bytes()) << testing::describeDifferences(b, a);
}

TEST(DrawingLoop, ColourZeroErases) {
  // Slot 16 (colour) is 15 steps from slot 1; one use turns the pen to colour 0.
  ScriptedRun run(testing::afterTitle("6 4 " + testing::runSlot(testing::kColourSlot) + "<Esc> 6"));
  run.run();
  const GraphicsMemory plain =
      testing::withArrowToggled(run.memory(), run.editor->buffers.cursorArrow, {161, 100});
  EXPECT_EQ(run.state().drawColor, 0);
  EXPECT_EQ(plain.pixel(161, 100), 0);
  // Keys 6 and 4 first plot 161 and then 160 in colour 3. The last 6 goes over 161 again in colour
  // 0, and 160, which it only leaves, keeps its pixel.
  EXPECT_EQ(plain.pixel(160, 100), 3);
}

TEST(StartUp, TitleScreenAndWorkScreen) {
  // With no keys at all the run stops at the title's wait, which leaves the title on the screen to
  // be read.
  ScriptedRun title("");
  EXPECT_EQ(title.run(), RunEnd::HostStopped);
  EXPECT_EQ(title.display.mode(), ScreenMode::Text40);
  const std::string_view top = title.editor->tables.titleLine(1);
  for (int column = 10; column <= 28; ++column) {
    // Screen columns count from 1 and the line starts at column 10, so column 10 is index 0 and
    // column 28 is index 18.
    EXPECT_EQ(title.display.text().character(11, column),
              static_cast<std::uint8_t>(top[static_cast<std::size_t>(column - 10)]));
  }
  EXPECT_EQ(title.display.text().character(12, 11), ' ');
  EXPECT_EQ(title.display.text().character(12, 12), 'T');
  EXPECT_EQ(title.display.text().character(10, 10), ' ');
  EXPECT_EQ(title.display.text().character(11, 29), ' ');
  EXPECT_EQ(title.display.text().foreground(12, 12), 7);

  ScriptedRun work{std::string(testing::kPastTitle)};
  work.run();
  EXPECT_EQ(work.display.mode(), ScreenMode::Graphics);
  const GraphicsMemory& m = work.memory();
  for (int i = 1; i <= kPanelCount; ++i) {
    const Rect f = panelFrame(work.editor->tables, i);
    for (const Point p : {Point{f.x1, f.y1}, Point{f.x2, f.y2}, Point{f.x1 + 30, f.y2}}) {
      EXPECT_EQ(m.pixel(p.x, p.y), 3) << "panel " << i;
    }
    EXPECT_EQ(m.pixel(f.x1 + 30, f.y1 + 30), 0) << "panel " << i;
    EXPECT_EQ(m.pixel(f.x1 - 1, f.y1 - 1), 0) << "panel " << i;
  }
  // These corners lie one pixel outside the cursor's range, so the edit cell's border encloses
  // every point the cursor can reach.
  EXPECT_EQ(m.pixel(130, 70), 1);
  EXPECT_EQ(m.pixel(190, 130), 1);
  // The arrow: 12 pixels of colour 3 with its tip one pixel right of and below the cursor.
  const Block& arrow = work.editor->buffers.cursorArrow;
  int lit = 0;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) lit += arrow.at(x, y) == 3 ? 1 : 0;
  // The stem gives 4 pixels, the top bar 3 more and the diagonal 5 more, with the shared corner
  // counted once.
  EXPECT_EQ(lit, 12);
  EXPECT_EQ(arrow.at(0, 0), 0);
  EXPECT_EQ(arrow.at(1, 1), 3);
  EXPECT_EQ(arrow.at(6, 6), 3);
  EXPECT_EQ(m.pixel(161, 101), 3);
}

TEST(StartUp, AnyKeyEndsTheTitleAndF1IsAnOrdinaryKeyThere) {
  for (const char* keys : {"<F1>", "x", "5", "<Esc>"}) {
    // Each script holds a single key. Reaching graphics mode shows that the title took it, and the
    // trap being on shows that the drawing loop then found nothing left to read.
    ScriptedRun run(keys);
    run.run();
    EXPECT_EQ(run.display.mode(), ScreenMode::Graphics) << keys;
    EXPECT_TRUE(run.keyboard.trapOn()) << keys << ": the drawing loop is waiting";
  }
}

}  // namespace
}  // namespace celwheel
