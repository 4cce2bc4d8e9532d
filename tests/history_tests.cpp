#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "editor/history.h"
#include "formats/picture_changes.h"
#include "support/screen_checks.h"
#include "support/scripted_run.h"
#include "support/temp_directory.h"
#include "support/toolbar_keys.h"

namespace celwheel {
namespace {

using testing::afterTitle;
using testing::KeyPlan;
using testing::ScriptedRun;

// An image with `changes` random bytes changed from `base`.
ImageBytes changedImage(const ImageBytes& base, int changes, std::mt19937& random) {
  ImageBytes image = base;
  std::uniform_int_distribution<std::size_t> offset(0, kImageBytes - 1);
  for (int i = 0; i < changes; ++i) image[offset(random)] ^= static_cast<std::uint8_t>(random());
  return image;
}

TEST(PictureChanges, RunsTurnTheImageBeforeIntoTheImageAfter) {
  std::mt19937 random(17);
  ImageBytes base{};
  for (auto& byte : base) byte = static_cast<std::uint8_t>(random());
  for (const int changes : {0, 1, 2, 9, 300, 20000}) {
    ImageBytes after = changedImage(base, changes, random);
    after.front() ^= changes > 1 ? 1 : 0;  // the first and last bytes too
    after.back() ^= changes > 1 ? 0x80 : 0;
    for (const RunBytes what : {RunBytes::Xor, RunBytes::After}) {
      ChangeRuns runs;
      encodeChanges(base, after, what, runs);
      EXPECT_EQ(runs.empty(), changes == 0) << changes;
      ASSERT_TRUE(validChanges(runs)) << changes;
      ImageBytes image = base;
      applyChanges(runs, what, image);
      EXPECT_EQ(image, after) << changes << " changes";
    }
  }
}

TEST(PictureChanges, OnlyRunsInsideTheMemoryAreValid) {
  struct Case {
    const char* context;
    std::vector<std::uint8_t> runs;
    bool valid;
  };
  const Case cases[] = {
      {"none", {}, true},
      {"one byte at 0", {0, 0, 1, 0, 7}, true},
      {"the last byte", {0xFF, 0x3F, 1, 0, 7}, true},
      {"two rising runs", {0, 0, 1, 0, 7, 9, 0, 2, 0, 1, 2}, true},
      {"past the end", {0xFF, 0x3F, 2, 0, 7, 7}, false},
      {"length 0", {5, 0, 0, 0}, false},
      {"header cut", {5, 0, 1}, false},
      {"bytes cut", {5, 0, 3, 0, 1, 2}, false},
      {"overlapping", {0, 0, 2, 0, 7, 7, 1, 0, 1, 0, 7}, false},
      {"falling", {9, 0, 1, 0, 7, 0, 0, 1, 0, 7}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(validChanges(c.runs), c.valid) << c.context;
}

TEST(UndoSteps, PastTheBudgetTheOldestStepsGo) {
  std::mt19937 random(5);
  UndoSteps steps(20'000);
  ImageBytes image{};
  std::vector<ImageBytes> history{image};
  for (int i = 0; i < 40; ++i) {
    const ImageBytes next = changedImage(image, 200, random);
    steps.push(image, next);
    image = next;
    history.push_back(image);
    EXPECT_LE(steps.memoryBytes(), 20'000u) << "after step " << i;
  }
  const std::size_t kept = steps.doneCount();
  EXPECT_GT(kept, 5u);
  EXPECT_LT(kept, 40u);
  for (std::size_t i = 1; i <= kept; ++i) {
    ASSERT_TRUE(steps.undo(image));
    EXPECT_EQ(image, history[history.size() - 1 - i]) << "undo " << i;
  }
  EXPECT_FALSE(steps.undo(image));
}

TEST(UndoSteps, ReadBackTheyUndoAndRedoTheSame) {
  std::mt19937 random(9);
  UndoSteps steps;
  ImageBytes image{};
  for (int i = 0; i < 6; ++i) {
    const ImageBytes next = changedImage(image, 50 * i + 1, random);
    steps.push(image, next);
    image = next;
  }
  steps.undo(image);
  steps.undo(image);
  std::vector<std::uint8_t> bytes;
  steps.appendTo(bytes);
  auto copy = UndoSteps::read(bytes);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->doneCount(), 4u);
  EXPECT_EQ(copy->undoneCount(), 2u);
  EXPECT_EQ(copy->memoryBytes(), steps.memoryBytes());
  ImageBytes mine = image;
  ImageBytes theirs = image;
  while (steps.redo(mine)) ASSERT_TRUE(copy->redo(theirs));
  EXPECT_EQ(theirs, mine);
  while (steps.undo(mine)) ASSERT_TRUE(copy->undo(theirs));
  EXPECT_EQ(theirs, mine);
  EXPECT_FALSE(copy->undo(theirs));

  struct Case {
    const char* context;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> trailing = bytes;
  trailing.push_back(0);
  std::vector<std::uint8_t> doneAboveCount = bytes;
  doneAboveCount[4] = 7;
  std::vector<std::uint8_t> badRun = bytes;
  badRun[12] = 0xFF;  // the first step's first offset, high byte
  badRun[13] = 0xFF;
  const Case cases[] = {
      {"empty", {}},
      {"cut", {bytes.begin(), bytes.end() - 1}},
      {"trailing byte", trailing},
      {"more done than there are", doneAboveCount},
      {"a run outside the memory", badRun},
  };
  for (const Case& c : cases) EXPECT_FALSE(UndoSteps::read(c.bytes)) << c.context;
}

// Steps read back (from a journal, which anyone may have written) are held to the budget as a
// live list is: the oldest done steps go first, then the far end of the redo branch.
TEST(UndoSteps, ReadBackTheyKeepToTheBudget) {
  std::mt19937 random(3);
  UndoSteps steps(std::size_t{1} << 30);
  ImageBytes image{};
  std::vector<ImageBytes> history{image};
  for (int i = 0; i < 60; ++i) {
    const ImageBytes next = changedImage(image, 200, random);
    steps.push(image, next);
    image = next;
    history.push_back(image);
  }
  for (int i = 0; i < 10; ++i) steps.undo(image);  // at history[50], ten steps to redo
  std::vector<std::uint8_t> bytes;
  steps.appendTo(bytes);
  struct Case {
    std::size_t budget;
    std::size_t done;    // steps kept that undo
    std::size_t undone;  // steps kept that redo
  };
  const std::size_t step = steps.memoryBytes() / 60;  // about what one costs
  const Case cases[] = {
      {steps.memoryBytes(), 50, 10},
      {step * 30 + step / 2, 20, 10},  // the oldest done steps went
      {step * 5 + step / 2, 0, 5},     // no done step left, and the redo branch cut
      {1, 0, 1},                       // the step next to the picture stays
  };
  for (const Case& c : cases) {
    const auto read = UndoSteps::read(bytes, c.budget);
    ASSERT_TRUE(read) << c.budget;
    UndoSteps copy = *read;
    if (c.done + c.undone > 1) {
      EXPECT_LE(copy.memoryBytes(), c.budget);
    }
    EXPECT_EQ(copy.doneCount(), c.done) << c.budget;
    EXPECT_EQ(copy.undoneCount(), c.undone) << c.budget;
    ImageBytes walked = image;
    while (copy.undo(walked)) {
    }
    EXPECT_EQ(walked, history[50 - c.done]) << c.budget;
    while (copy.redo(walked)) {
    }
    EXPECT_EQ(walked, history[50 + c.undone]) << c.budget;
  }
}

// The picture a tool-mode run ends on, without the cursor arrow the drawing loop left on it.
ImageBytes pictureAfter(const std::string& keys, EditorMode mode = EditorMode::Tools) {
  // No save of an earlier run is left for this run's save to replace (tool mode would ask).
  for (const char* saved : {"walk.cwl", "cwl-pics.dat"}) std::filesystem::remove(saved);
  ScriptedRun run(keys);
  run.editor->mode = mode;
  run.run();
  return run.pictureWithoutArrow();
}

std::string difference(const ImageBytes& expected, const ImageBytes& actual) {
  GraphicsMemory a;
  GraphicsMemory b;
  a.bytes() = expected;
  b.bytes() = actual;
  return testing::describeDifferences(a, b, 3);
}

using HistoryTest = testing::TempDirectoryTest;

// Each kind of step, undone and redone by each of the ways to do it: undo gives the picture before
// the step, redo the picture after it.
TEST_F(HistoryTest, UndoAndRedoEveryKindOfStep) {
  // Something in the edit cell and in panel 1, saved as walk, then more drawing.
  const auto prefix = [] {
    KeyPlan plan;
    plan.keys("9*6 6*3").slot(testing::kDropSlot).keys("5");
    plan.slot(testing::kDiskSlot).keys("5 walk <Enter>");
    plan.keys("1*7");
    return plan;
  };
  struct StepCase {
    const char* kind;
    void (*add)(KeyPlan&);
  };
  const StepCase steps[] = {
      {"stroke", [](KeyPlan& p) { p.keys("- 3 + 6*10 2*3"); }},
      {"DROP", [](KeyPlan& p) { p.slot(testing::kDropSlot).keys("6 5"); }},
      {"LIFT", [](KeyPlan& p) { p.slot(testing::kLiftSlot).keys("5"); }},
      {"CLR", [](KeyPlan& p) { p.slot(testing::kClearSlot).keys("5"); }},
      {"load", [](KeyPlan& p) { p.slot(testing::kDiskSlot).keys("2 5 5"); }},
  };
  struct Way {
    const char* name;
    void (*undo)(KeyPlan&);
    void (*redo)(KeyPlan&);
  };
  const Way ways[] = {
      {"Ctrl+Z, Ctrl+Y", [](KeyPlan& p) { p.keys("<Ctrl+Z>"); },
       [](KeyPlan& p) { p.keys("<Ctrl+Y>"); }},
      {"Ctrl+Z, Ctrl+Shift+Z", [](KeyPlan& p) { p.keys("<Ctrl+Z>"); },
       [](KeyPlan& p) { p.keys("<Ctrl+Shift+Z>"); }},
      {"keypad / and *", [](KeyPlan& p) { p.keys("/"); }, [](KeyPlan& p) { p.keys("*"); }},
      {"OOPS and the thumb-up hand", [](KeyPlan& p) { p.slot(21); },
       [](KeyPlan& p) { p.slot(20); }},
  };
  for (const StepCase& step : steps) {
    KeyPlan plan = prefix();
    const ImageBytes before = pictureAfter(plan.text());
    step.add(plan);
    const ImageBytes after = pictureAfter(plan.text());
    ASSERT_NE(before, after) << step.kind << " changes nothing";
    for (const Way& way : ways) {
      KeyPlan undone = plan;
      way.undo(undone);
      EXPECT_EQ(pictureAfter(undone.text()), before)
          << step.kind << " undone by " << way.name << "\n"
          << difference(before, pictureAfter(undone.text()));
      way.redo(undone);
      EXPECT_EQ(pictureAfter(undone.text()), after) << step.kind << " redone by " << way.name;
    }
  }
}

TEST_F(HistoryTest, ANewStepAfterAnUndoDropsTheRedoBranch) {
  const std::string drawn = afterTitle("6*5 <Ctrl+Z> 2*4");
  const ImageBytes expected = pictureAfter(drawn);
  EXPECT_EQ(pictureAfter(drawn + " <Ctrl+Y>"), expected);
  EXPECT_EQ(pictureAfter(drawn + " <Ctrl+Z> <Ctrl+Y> <Ctrl+Y>"), expected);
}

TEST_F(HistoryTest, KeysBetweenMovesEndAStroke) {
  const ImageBytes start = pictureAfter(afterTitle(""));
  const ImageBytes first = pictureAfter(afterTitle("6*5"));
  EXPECT_EQ(pictureAfter(afterTitle("6*5 - + 2*5 <Ctrl+Z>")), first);
  EXPECT_EQ(pictureAfter(afterTitle("6*5 <F1> <Esc> 2*5 <Ctrl+Z>")), first);
  EXPECT_EQ(pictureAfter(afterTitle("6*5 5 2*5 <Ctrl+Z>")), first) << "5 is a key too";
  EXPECT_EQ(pictureAfter(afterTitle("6*5 2*5 <Ctrl+Z>")), start) << "moves in a row: one stroke";
}

TEST_F(HistoryTest, TheClassicProgramHasNoUndo) {
  const std::string drawn = afterTitle("6*5 2*5");
  const ImageBytes expected = pictureAfter(drawn, EditorMode::Classic);
  KeyPlan plan;
  // The slots keep the toolbar open there, so the second F1 is ignored and Esc closes it.
  plan.keys("6*5 2*5 <Ctrl+Z> / <Ctrl+Y> *").slot(21).slot(20).keys("<Esc>");
  EXPECT_EQ(pictureAfter(plan.text(), EditorMode::Classic), expected);
}

// A long random session of every kind of key: undone to the start it gives the work screen as
// first drawn, byte for byte; redone to the end it gives the end.
TEST_F(HistoryTest, ARandomSessionUndoneToTheStartAndRedoneToTheEnd) {
  std::mt19937 random(2024);
  KeyPlan plan;
  const char* moves[] = {"1", "2", "3", "4", "6", "7", "8", "9"};
  int keys = 0;
  while (keys < 3000) {
    const auto pick = random() % 100;
    if (pick < 70) {
      plan.keys(moves[random() % 8]);
    } else if (pick < 76) {
      plan.keys(random() % 2 == 0 ? "+" : "-");
    } else if (pick < 84) {
      plan.keys(random() % 2 == 0 ? "<Ctrl+Z>" : "<Ctrl+Y>");
    } else if (pick < 88) {
      plan.slot(testing::kColourSlot).keys("<Esc>");
    } else if (pick < 93) {
      plan.slot(random() % 2 == 0 ? testing::kDropSlot : testing::kLiftSlot)
          .keys(random() % 2 == 0 ? "6 5" : "4 4 5");
    } else if (pick < 94) {
      plan.slot(testing::kClearSlot).keys("5");
    } else {
      plan.keys("5 a <Up>");  // keys that end a stroke and do nothing
    }
    ++keys;
  }
  const std::string session = plan.text();
  const ImageBytes start = pictureAfter(afterTitle(""));
  const std::string backToStart = session + " <Ctrl+Z>*5000";
  EXPECT_EQ(pictureAfter(backToStart), start) << difference(start, pictureAfter(backToStart));
  const ImageBytes end = pictureAfter(session + " <Ctrl+Y>*5000");
  EXPECT_EQ(pictureAfter(backToStart + " <Ctrl+Y>*5000"), end);
}

}  // namespace
}  // namespace celwheel
