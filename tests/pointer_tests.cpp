// The pointer through the scripted host: in tool mode a press, a drag or a click does what the
// keys it stands for do, byte for byte; in the classic program it does nothing at all.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "commands/tools/traced_line.h"
#include "layout/dialog_geometry.h"
#include "layout/screen_layout.h"
#include "machine/keyboard.h"
#include "machine/picture_layout.h"
#include "machine/pointer_event.h"
#include "support/screen_checks.h"
#include "support/tool_session.h"
#include "support/toolbar_keys.h"

namespace celwheel {
namespace {

using testing::cleanWorkScreen;
using testing::describeDifferences;
using testing::pictureOf;
using testing::runTools;
using testing::ToolKeys;

// The "x,y" form is the one the script's Press, Drag and Click tokens take, so this text serves
// both for building scripts and for naming the point in failure messages.
std::string place(Point p) {
  return std::to_string(p.x) + "," + std::to_string(p.y);
}
// The trailing space separates tokens, so clicks can be joined with + and followed directly by
// another token: click({140, 80}) gives "<Click 140,80> ".
std::string click(Point p) {
  return "<Click " + place(p) + "> ";
}
Point middleOf(Rect r) {
  return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2};
}
// A press on the toolbar's strip away from the slots' grid still opens it; the grid is inside.
const Point kStrip = middleOf(toolbarSlotCell(1));

// Two runs left the same screen and the same editor behind.
void expectSameRun(const testing::ScriptedRun& expected, const testing::ScriptedRun& actual,
                   const std::string& context) {
  // An empty description means that the two memories match. The checks are EXPECT and not ASSERT,
  // so a run that drew the wrong picture still reports which parts of the editor's state went
  // astray.
  EXPECT_EQ(describeDifferences(expected.memory(), actual.memory()), "") << context;
  const EditorState& a = expected.editor->state;
  const EditorState& b = actual.editor->state;
  EXPECT_EQ(a.cursorX, b.cursorX) << context;
  EXPECT_EQ(a.cursorY, b.cursorY) << context;
  EXPECT_EQ(a.toolbarSlot, b.toolbarSlot) << context;
  EXPECT_EQ(a.pickedPanel, b.pickedPanel) << context;
  EXPECT_EQ(a.drawColor, b.drawColor) << context;
  EXPECT_EQ(a.frameDelay, b.frameDelay) << context;
  EXPECT_EQ(expected.editor->toolMode.active, actual.editor->toolMode.active) << context;
  EXPECT_EQ(expected.editor->toolMode.penSize, actual.editor->toolMode.penSize) << context;
}

TEST(PointerEvents, TravelAsKeyStringsNoOtherKeyEquals) {
  // The values sit at the limits an encoding must carry: both corners of the screen, an x of 256
  // that no longer fits in one byte, and a negative wheel count.
  const PointerEvent events[] = {
      {PointerAction::Press, PointerButton::Left, {0, 0}, 0},
      {PointerAction::Drag, PointerButton::Left, {319, 199}, 0},
      {PointerAction::Release, PointerButton::Right, {256, 5}, 0},
      {PointerAction::Wheel, PointerButton::Left, {160, 100}, -3},
  };
  for (const PointerEvent& event : events) {
    const KeyString key = pointerKey(event);
    EXPECT_EQ(pointerOf(key), event) << place(event.at);
    EXPECT_NE(key, functionKey(1));
  }
  // Off the screen is its nearest edge.
  EXPECT_EQ(pointerOf(pointerKey({PointerAction::Drag, PointerButton::Left, {-5, 400}, 0}))->at,
            (Point{0, 199}));
  // Decoding must refuse ordinary keys, the empty one included, or typed keys would be taken for
  // pointer events.
  for (const KeyString& key : {charKey('5'), scanKey(kScanUp), functionKey(1), KeyString()}) {
    EXPECT_FALSE(pointerOf(key).has_value());
  }
}

TEST(PointerEvents, DevicePixelsMapThroughThePicturesLayout) {
  const PictureLayout layout = layoutPicture(1000, 800);
  ASSERT_GT(layout.blockWidth, 0);
  struct Case {
    int x;
    int y;
    Point screen;
  };
  // The last device pixel inside the picture is one short of position plus size; it must still map
  // to column 319, and its counterpart below to row 199.
  const int right = layout.x + layout.width - 1;
  const int bottom = layout.y + layout.height - 1;
  // The first device pixel of screen pixel n across and down: the picture's rectangle is shared
  // evenly, whole blocks or not.
  const auto across = [&](int n) { return layout.x + (n * layout.width + 319) / 320; };
  // Adding 199 before dividing by 200 rounds up, as 319 does for 320 above. Rounding up finds the
  // first device pixel wholly past the boundary: a height of 700 puts row 1 at 3.5, and (700 +
  // 199) / 200 gives 4.
  const auto down = [&](int n) { return layout.y + (n * layout.height + 199) / 200; };
  // The pairs around across(1) and down(1) test both sides of a boundary, where a rounding slip
  // would show. The last case has x inside and y above the picture, so each coordinate must be
  // clamped by itself.
  const Case cases[] = {
      {layout.x, layout.y, {0, 0}},
      {across(1) - 1, down(1) - 1, {0, 0}},
      {across(1), down(5), {1, 5}},
      {right, bottom, {319, 199}},
      {0, 0, {0, 0}},  // the bars hold the nearest pixel
      {999, 799, {319, 199}},
      {across(160), -50, {160, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screenPointAt(layout, c.x, c.y), c.screen) << c.x << "," << c.y;
  }
  // Smaller than the picture: no blocks; a device pixel covers more than one screen pixel and
  // names the first of them.
  const PictureLayout small = layoutPicture(160, 100);
  // The last device pixel need not reach 319, only come within one device pixel of it. The further
  // 1 in the bounds makes up for the integer division: at a width of 133, pixel 132 falls on
  // column 317, and 319 - 320 / 133 - 1 = 316 lets it pass.
  const Point last = screenPointAt(small, small.x + small.width - 1, small.y + small.height - 1);
  EXPECT_GT(last.x, 319 - 320 / small.width - 1);
  EXPECT_GT(last.y, 199 - 200 / small.height - 1);
  EXPECT_EQ(screenPointAt(small, small.x, small.y), (Point{0, 0}));
}

TEST(PointerEvents, KeyboardDropsThemUnlessTheGateTakesThemAndMergesMoves) {
  const KeyString press = pointerKey({PointerAction::Press, PointerButton::Left, {150, 90}, 0});
  const auto drag = [](int x) {
    return pointerKey({PointerAction::Drag, PointerButton::Left, {x, 90}, 0});
  };
  Keyboard keyboard;
  // press reports success even for an event it drops, so the caller can't tell from the result
  // that nothing was queued; hasKeys shows it.
  EXPECT_TRUE(keyboard.press(press));
  EXPECT_FALSE(keyboard.hasKeys()) << "no gate: the classic program has no pointer";
  // The gate captures this flag by reference, so changing it later opens the same gate without
  // installing another. The keyboard must ask the gate at each press and not remember its first
  // answer.
  bool open = false;
  keyboard.setPointerGate([&open] { return open; });
  keyboard.press(press);
  EXPECT_FALSE(keyboard.hasKeys());
  open = true;
  // Of the three moves in a row only 153 may survive. The move to 154 must not replace it, because
  // the 6 between them would then act at the wrong pointer position.
  for (const KeyString& key : {press, drag(151), drag(152), drag(153), charKey('6'), drag(154)})
    keyboard.press(key);
  EXPECT_EQ(keyboard.take(), press);
  EXPECT_EQ(keyboard.take(), drag(153)) << "waiting moves give way to the latest";
  EXPECT_EQ(keyboard.take(), charKey('6'));
  EXPECT_EQ(keyboard.take(), drag(154)) << "a key between them keeps a move";
  // Moves never fill the buffer that keys need.
  for (int x = 0; x < 100; ++x) keyboard.press(drag(x));
  // The queue was emptied by the four takes above, and with no key between them the hundred moves
  // shrink to the latest one, which leaves room for fourteen keys.
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(keyboard.press(charKey('4')));
}

TEST(PointerEvents, TracedLineStepsThroughThePixelsOfTheLine) {
  // The lines cover level, shallow leftward, exact diagonal, steep upward and single-step cases,
  // since the choice of pixels depends on direction and on which axis is longer.
  const Point ends[][2] = {
      {{140, 80}, {150, 80}},  {{150, 80}, {140, 84}},   {{131, 71}, {189, 129}},
      {{180, 120}, {175, 72}}, {{160, 100}, {161, 101}},
  };
  for (const auto& [from, to] : ends) {
    const std::string context = place(from) + " to " + place(to);
    GraphicsMemory line;
    Graphics(line).line(from, to, 3);
    GraphicsMemory walked;
    // The start is set by hand, so the comparison with the drawn line does not depend on whether
    // tracedLine gives it as well.
    walked.setPixel(from.x, from.y, 3);
    Point at = from;
    // At most one pixel across and one down per step means that every move is one a direction key
    // could make, diagonals included. A larger jump would leave a gap in a pen stroke.
    for (const Point next : tracedLine(from, to)) {
      EXPECT_LE(std::abs(next.x - at.x), 1) << context;
      EXPECT_LE(std::abs(next.y - at.y), 1) << context;
      walked.setPixel(next.x, next.y, 3);
      at = next;
    }
    // An empty or shortened walk fails here, because at then stays short of the end point.
    EXPECT_EQ(at, to) << context;
    EXPECT_EQ(describeDifferences(line, walked), "") << context;
  }
}

// The pen's drag against the keys that step the same way, from a press on the start.
TEST(PointerDrawing, ADragDrawsWhatTheSameStepsDrawByKeys) {
  struct Case {
    Point from;
    std::string steps;  // the keys from `from`
    Point to;
  };
  // The steps must add up to the end point, since the pointer's run is given only that: 1*12 goes
  // down and left, taking 150 to 138 and 90 to 102.
  const Case cases[] = {
      {{140, 80}, "6*10", {150, 80}},
      {{150, 90}, "1*12", {138, 102}},
      {{131, 71}, "2*20", {131, 91}},  // on the cell's left edge
  };
  for (const Case& c : cases) {
    const std::string context = place(c.from) + " to " + place(c.to);
    // The press steps onto its place from beside it, the left unless that is off the cell.
    const Point beside{c.from.x > kEditCellInside.x1 ? c.from.x - 1 : c.from.x + 1, c.from.y};
    // For a start at 140 the keys go to 139 and step right; for 131, the cell's edge, they go to
    // 132 and step left. The pointer's run never makes this approach, so the approach must leave
    // no mark in the picture or the comparison fails.
    ToolKeys keys;
    keys.keys("-").moveTo(beside).keys(c.from.x > kEditCellInside.x1 ? "+ 6" : "+ 4");
    keys.keys(c.steps);
    const auto byKeys = runTools(keys.text());
    const auto byPointer =
        runTools("<Press " + place(c.from) + "> <Drag " + place(c.to) + "> <Release>");
    expectSameRun(*byKeys, *byPointer, context);
  }
}

TEST(PointerDrawing, ADragIsTheLineThroughEveryPixelPassedAndOneUndoStep) {
  const Point from{140, 80};
  const Point through{170, 95};
  const Point to{150, 125};
  // Both moves belong to one press, so the second line must begin where the first ended, at
  // 170,95, and not at the press.
  const auto run = runTools("<Press " + place(from) + "> <Drag " + place(through) + "> <Drag " +
                            place(to) + "> <Release>");
  const GraphicsMemory expected = testing::drawnInCell(cleanWorkScreen(), [&](Graphics& g) {
    g.line(from, through, 3);
    g.line(through, to, 3);
  });
  EXPECT_EQ(describeDifferences(expected, pictureOf(*run)), "");
  // Two drags are two steps: the first stays after one undo, none after two.
  const std::string twice =
      "<Press 140,80> <Drag 150,80> <Release> <Press 140,90> "
      "<Drag 150,90> <Release> ";
  // Each stroke passes ten pixels beyond its press, yet one Ctrl+Z must take back the whole of the
  // second and leave the first untouched.
  const GraphicsMemory first = testing::drawnInCell(cleanWorkScreen(), [](Graphics& g) {
    g.line({140, 80}, {150, 80}, 3);
  });
  EXPECT_EQ(describeDifferences(first, pictureOf(*runTools(twice + "<Ctrl+Z>"))), "");
  EXPECT_EQ(describeDifferences(cleanWorkScreen(), pictureOf(*runTools(twice + "<Ctrl+Z>*2"))), "");
}

TEST(PointerDrawing, ADragLeavingTheCellKeepsToItsEdgeAndAPressOutsideDoesNothing) {
  // The target's x of 250 is past the cell, so the stroke stops at 189, its right edge, and stays
  // on row 100. The cursor must stop there too, not only the drawing.
  const auto run = runTools("<Press 180,100> <Drag 250,100> <Release>");
  const GraphicsMemory expected = testing::drawnInCell(cleanWorkScreen(), [](Graphics& g) {
    g.line({180, 100}, {189, 100}, 3);
  });
  EXPECT_EQ(describeDifferences(expected, pictureOf(*run)), "");
  EXPECT_EQ(run->state().cursorX, 189);
  const Point outside[] = {{20, 100}, {160, 150}, {129, 100}, {300, 10}, {10, 10}};
  for (const Point p : outside) {
    // The drag ends inside the cell on purpose: where the press began decides, so moving in from
    // outside must not start a stroke.
    const auto pressed = runTools("<Press " + place(p) + "> <Drag 160,100> <Release>");
    EXPECT_EQ(describeDifferences(cleanWorkScreen(), pictureOf(*pressed)), "") << place(p);
    EXPECT_EQ(pressed->state().cursorX, 160) << place(p);
  }
}

TEST(PointerDrawing, ToolsTakeAPressAsFiveAndRegionsADragCornerToCorner) {
  struct Case {
    const char* name;
    int slot;
    std::function<void(ToolKeys&)> keys;  // after the tool was chosen
    std::string pointer;                  // the same, by the pointer
  };
  // Each case describes one drawing twice, once by keys and once by pointer. The tool itself is
  // chosen by keys in both runs, so a difference can come only from what follows.
  const Case cases[] = {
      {"line", testing::kLineSlot,
       [](ToolKeys& k) {
         k.fix({140, 80}).fix({180, 120});
       },
       click({140, 80}) + click({180, 120})},
      {"box: a drag moves, the next press fixes", testing::kBoxSlot,
       [](ToolKeys& k) {
         // The keys never visit 170,85, where the drag ends. Were the release to fix the box
         // there, its corner would differ from the 180,90 of the keys.
         k.fix({140, 80}).fix({180, 90});
       },
       "<Press 140,80> <Drag 170,85> <Release> <Press 180,90> <Release>"},
      {"fill, chosen on the toolbar by a click", testing::kBoxSlot,
       [](ToolKeys& k) {
         // The pointer needs two clicks where choose is one call: the first on the strip opens the
         // toolbar, the second picks the slot.
         k.fix({140, 80}).fix({180, 90}).choose(testing::kFillSlot).fix({150, 85});
       },
       click({140, 80}) + click({180, 90}) + click(kStrip) +
           click(middleOf(toolbarSlotCell(testing::kFillSlot))) + click({150, 85})},
      {"copy a region, then stamp it", testing::kCopySlot,
       [](ToolKeys& k) {
         // Three fixes by keys match one drag and one click: the press sets the first corner, the
         // release sets the second at 150,90, passing over 140,80, and the click stamps the copy.
         k.fix({135, 75}).fix({150, 90}).fix({170, 110});
       },
       "<Press 135,75> <Drag 140,80> <Drag 150,90> <Release> " + click({170, 110})},
      {"the right button is Esc", testing::kLineSlot,
       [](ToolKeys& k) {
         // The right click lies at 10,10, away from the cell, and must still cancel the line begun
         // at 140,80. Otherwise the next click would end that line instead of starting a new one
         // at 150,80.
         k.fix({140, 80}).keys("<Esc>").fix({150, 80}).fix({160, 80});
       },
       click({140, 80}) + "<RightClick 10,10> " + click({150, 80}) + click({160, 80})},
  };
  for (const Case& c : cases) {
    ToolKeys keys;
    keys.choose(c.slot);
    c.keys(keys);
    const auto byKeys = runTools(keys.text());
    const auto byPointer = runTools(ToolKeys().choose(c.slot).keys(c.pointer).text());
    expectSameRun(*byKeys, *byPointer, c.name);
  }
}

TEST(PointerChoosing, AClickOnEachSlotIsMovingToItAndFive) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const auto byKeys = runTools(testing::runSlot(slot));
    // The strip point is the middle of slot 1's cell, so for slot 1 both clicks land on the same
    // place: the first must only open the toolbar, and the second must choose.
    const auto byPointer = runTools(click(kStrip) + click(middleOf(toolbarSlotCell(slot))));
    expectSameRun(*byKeys, *byPointer, "slot " + std::to_string(slot));
  }
  // Elsewhere closes the toolbar, as Esc.
  expectSameRun(*runTools("<F1> 6*3 <Esc>"), *runTools("<F1> 6*3 " + click({160, 100})),
                "a click off the toolbar");
}

TEST(PointerChoosing, AClickOnEachPanelInThePicker) {
  const std::string drop = testing::runSlot(testing::kDropSlot);
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    // The picker starts on panel 1, so panel n is n - 1 steps away: panel 4 becomes "6*3 5", and
    // panel 1 becomes "6*0 5", which takes no step.
    const auto byKeys = runTools(drop + "6*" + std::to_string(panel - 1) + " 5");
    const auto byPointer = runTools(drop + click(middleOf(panelFrame(FixedTables::load(), panel))));
    expectSameRun(*byKeys, *byPointer, "panel " + std::to_string(panel));
  }
}

TEST(PointerChoosing, TheWheelStepsAndAClickOnABoxAcceptsWhatItShows) {
  const std::string playback = testing::runSlot(testing::kPlaybackSlot);
  const Point prompt = middleOf(kStartingPanelPromptInside);
  // A wheel step down stands for 6 and one up for 4, so three down and one up leave the choice two
  // steps on. Each click then accepts as 5 does, wherever the wheel has brought the value.
  expectSameRun(*runTools(playback + "6 6 6 4 5 6 5"),
                *runTools(playback + "<WheelDown>*3 <WheelUp> " + click(prompt) + "<WheelDown> " +
                          click(prompt)),
                "the panel range by the wheel");
  // Yes/No: a click on the answer, a right click is Esc.
  const std::string quit = testing::runSlot(testing::kExitSlot);
  expectSameRun(*runTools(quit + "<Esc>"), *runTools(quit + "<RightClick 300,50>"), "quit: Esc");
  testing::ScriptedRun left(
      testing::afterTitle(quit + "<WheelDown> <WheelUp> " + click(middleOf(kLongQuestionInside))));
  // The mode has to be set before run, since outside tool mode the wheel and the click would be
  // dropped and the question left unanswered. The run is built here because its end is what gets
  // checked.
  left.editor->setMode(EditorMode::Tools);
  EXPECT_EQ(left.run(), RunEnd::ExitCommand);
}

// The classic program has no pointer: every event among the keys changes nothing, not even the
// title's wait for any key.
TEST(PointerClassic, EveryPointerEventChangesNothing) {
  const std::string keys[] = {
      "6 6 2",
      "<F1> 6*10 5 6 5 4 4",
      "<F1> 6*18 5 2 5 2 5 5 5 5",
      "<F1> 4 4 5 5",
  };
  // The events aim at places that would act in tool mode, such as the strip, the cell and a slot.
  // The closing space keeps the last one apart from the key that follows.
  const std::string events = click(kStrip) + "<Press 150,90> <Drag 180,120> <Release> " +
                             "<RightClick 160,100> <WheelDown>*2 <WheelUp> " +
                             click(middleOf(toolbarSlotCell(11))) + click({45, 45}) + " ";
  for (const std::string& k : keys) {
    // Neither run sets a mode, so both stay in the one the editor starts with, where the
    // keyboard's gate lets no pointer event in.
    testing::ScriptedRun plain(testing::afterTitle(k));
    plain.run();
    // The events come before the Enter that passes the title, so this script brings its own title
    // key and does not go through afterTitle. Had an event ended the title, that Enter would reach
    // the editor as an extra key.
    std::string mixed = events + "<Enter> ";
    std::istringstream tokens(k);
    // Splitting at spaces keeps a repeat such as 6*10 whole, so the events fall between tokens and
    // not between its ten steps.
    for (std::string token; tokens >> token;) mixed += token + " " + events;
    testing::ScriptedRun withPointer(mixed);
    withPointer.run();
    expectSameRun(plain, withPointer, k);
  }
}

}  // namespace
}  // namespace celwheel
