// Tool mode's one-key frames: N, B and P are DROP, LIFT and the playback with their answers given,
// so they leave the memory, the journal and the undo history as those commands do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/journal_folder.h"
#include "support/screen_checks.h"
#include "support/temp_directory.h"
#include "support/tool_session.h"
#include "support/toolbar_keys.h"

namespace celwheel {
namespace {

using testing::describeDifferences;
using testing::runTools;

// Three strokes dropped into panels 1, 2 and 3, the third stroke left in the edit cell.
constexpr const char* kStrokes[] = {"6*5", "2*5", "4*3"};

std::string byOneKey(const std::string& afterEach) {
  std::string keys;
  for (const char* stroke : kStrokes) keys += std::string(stroke) + " " + afterEach + " ";
  return keys;
}

// The toolbar's pointer stays on DROP after the first.
std::string byToolbar() {
  std::string keys;
  bool first = true;
  for (const char* stroke : kStrokes) {
    keys += std::string(stroke) + " " + (first ? testing::runSlot(testing::kDropSlot) : "<F1> 5 ") +
            "5 ";
    first = false;
  }
  return keys;
}

void expectSamePicture(const testing::ScriptedRun& expected, const testing::ScriptedRun& actual,
                       const std::string& context) {
  EXPECT_EQ(describeDifferences(expected.memory(), actual.memory()), "") << context;
  EXPECT_EQ(expected.editor->state.pickedPanel, actual.editor->state.pickedPanel) << context;
  EXPECT_EQ(expected.editor->toolMode.lastCopiedPanel, actual.editor->toolMode.lastCopiedPanel)
      << context;
  EXPECT_EQ(expected.editor->state.cursorX, actual.editor->state.cursorX) << context;
}

TEST(OneKeyFrames, NAndBAreDropAndLiftWithTheirAnswersGiven) {
  const std::string dropped = byToolbar();
  expectSamePicture(*runTools(dropped), *runTools(byOneKey("n")), "N three times");
  expectSamePicture(*runTools(dropped), *runTools(byOneKey("N")), "the capital too");
  // B lifts the panel before the one the picker would open on (4): panel 3, then 2.
  // The toolbar's pointer is on DROP; LIFT is the next slot.
  const std::string lift = "<F1> 6 5 8 5 ";
  expectSamePicture(*runTools(dropped + lift), *runTools(dropped + "b"), "B");
  expectSamePicture(*runTools(dropped + lift + "<F1> 5 8 5"), *runTools(dropped + "b b"),
                    "B twice");
  // N after B drops back into the panel lifted.
  expectSamePicture(*runTools(dropped + lift + "6*7 <F1> 4 5 5"), *runTools(dropped + "b 6*7 n"),
                    "B, a stroke, N");
}

TEST(OneKeyFrames, EachIsOneUndoStep) {
  const auto undone = runTools(byOneKey("n") + "<Ctrl+Z>");
  // The undo takes the third drop back, and only it: the third stroke stays in the edit cell.
  const auto beforeThird = runTools("6*5 n 2*5 n 4*3");
  EXPECT_EQ(describeDifferences(beforeThird->memory(), undone->memory()), "");
  EXPECT_EQ(undone->editor->state.pickedPanel, 3) << "undo puts the picker back";
  const auto lifted = runTools(byOneKey("n") + "b 6*4 b <Ctrl+Z>");
  const auto oneLift = runTools(byOneKey("n") + "b 6*4");
  EXPECT_EQ(describeDifferences(oneLift->memory(), lifted->memory()), "");
}

std::vector<std::string> journalBytes(const std::string& keys) {
  testing::TemporaryDirectory folder;
  testing::ScriptedRun run(testing::afterTitle(keys));
  run.editor->setMode(EditorMode::Tools);
  JournalFolder journals(folder.path(), "/work-folder");
  run.journals = &journals;
  run.run();
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

TEST(OneKeyFrames, TheJournalSeesThemAsItSeesDropAndLift) {
  const std::vector<std::string> byCommands = journalBytes(byToolbar() + "<F1> 6 5 8 5");
  ASSERT_EQ(byCommands.size(), 1u);
  EXPECT_FALSE(byCommands.front().empty());
  // Compared whole, never printed: a journal holds the screen.
  EXPECT_TRUE(journalBytes(byOneKey("n") + "b") == byCommands);
}

TEST(OneKeyFrames, PPlaysPanelOneToTheLastDrawnAndAsksOnlyTheFirstTime) {
  const std::string dropped = byOneKey("n");
  // The classic playback: start 1, end 3, repeat 1, speed 2.
  const std::string playback = testing::toolbarAt(testing::kPlaybackSlot) + "5 5 2 2 5 2 5 2 2 5 ";
  const auto byCommand = runTools(dropped + playback);
  const auto byKey = runTools(dropped + "p 2 5 2 2 5");
  expectSamePicture(*byCommand, *byKey, "P");
  EXPECT_EQ(byKey->editor->state.endPanel, 3);
  EXPECT_EQ(byKey->host->delayStepsTaken(), byCommand->host->delayStepsTaken());
  EXPECT_GT(byKey->host->delayStepsTaken(), 0);
  // Again: no prompts, the same playback; the "6" after it moves the cursor.
  const auto again = runTools(dropped + "p 2 5 2 2 5 p 6");
  EXPECT_EQ(again->host->delayStepsTaken(), 2 * byKey->host->delayStepsTaken());
  EXPECT_EQ(again->editor->state.cursorX, byKey->editor->state.cursorX + 1);
  // After the toolbar's playback, P keeps its settings and asks nothing.
  const auto afterCommand = runTools(dropped + playback + "p");
  EXPECT_EQ(afterCommand->host->delayStepsTaken(), 2 * byCommand->host->delayStepsTaken());
  // Esc in its first prompt goes back to drawing; nothing drawn in a panel plays nothing.
  const auto cancelled = runTools(dropped + "p <Esc> 6");
  EXPECT_EQ(cancelled->host->delayStepsTaken(), 0);
  EXPECT_EQ(cancelled->editor->state.cursorX, byKey->editor->state.cursorX + 1);
  const auto nothing = runTools("6*5 p 6");
  EXPECT_EQ(nothing->host->delayStepsTaken(), 0);
  EXPECT_EQ(nothing->editor->state.cursorX, 166);
}

TEST(OneKeyFrames, EscStopsAPlaybackAtOnceAndOtherKeysWaitForIt) {
  const std::string dropped = byOneKey("n");
  // Five repeats at 3 steps a frame: 15 frames would play; the Esc comes after the first.
  const auto stopped = runTools(dropped + "p 2*5 5 2*3 5 <Esc> 6");
  EXPECT_EQ(stopped->host->delayStepsTaken(), 2 * 2000 + 3);
  const auto played = runTools(dropped + "p 2*5 5 2*3 5 6");
  EXPECT_EQ(played->host->delayStepsTaken(), 2 * 2000 + 3 * 3 * 6);
  const auto moved = runTools(dropped + "6");
  for (const auto* run : {stopped.get(), played.get()}) {
    EXPECT_EQ(run->editor->state.cursorX, moved->editor->state.cursorX)
        << "the 6 typed while it played moves the cursor";
    EXPECT_EQ(describeDifferences(moved->memory(), run->memory()), "");
  }
  // The toolbar's playback in tool mode keeps keys too.
  const auto fromToolbar =
      runTools(dropped + testing::toolbarAt(testing::kPlaybackSlot) + "5 5 2 2 5 2 5 2 2 5 6");
  EXPECT_EQ(fromToolbar->editor->state.cursorX, moved->editor->state.cursorX);
}

TEST(OneKeyFrames, ShiftWithADirectionIsItsKeyEightTimes) {
  struct Case {
    const char* leaps;
    const char* steps;
  };
  const Case cases[] = {
      {"<Shift+Right> <Shift+Down>", "6*8 2*8"},
      {"<Shift+Home> <Shift+PgDn> <Shift+End> <Shift+PgUp>", "7*8 3*8 1*8 9*8"},
      {"<Shift+Up>*5", "8*40"},  // wraps at the cell's edge as the steps do
      {"- <Shift+Left> + <Shift+Left>", "- 4*8 + 4*8"},
  };
  for (const Case& c : cases) {
    const auto leapt = runTools(c.leaps);
    const auto stepped = runTools(c.steps);
    expectSamePicture(*stepped, *leapt, c.leaps);
    EXPECT_EQ(leapt->editor->state.cursorY, stepped->editor->state.cursorY) << c.leaps;
  }
  // While a tool fixes points: the line from a point fixed after a leap.
  expectSamePicture(
      *runTools(testing::runSlot(testing::kLineSlot) + "5 6*8 2*8 5"),
      *runTools(testing::runSlot(testing::kLineSlot) + "5 <Shift+Right> <Shift+Down> 5"),
      "the line tool");
  testing::ScriptedRun classic(testing::afterTitle("<Shift+Right> <Shift+Down> 6"));
  classic.run();
  EXPECT_EQ(classic.editor->state.cursorX, 161);
  EXPECT_EQ(classic.editor->state.cursorY, 100);
}

TEST(OneKeyFrames, TheClassicProgramIgnoresThem) {
  for (const char* keys : {"n", "N b B p P"}) {
    testing::ScriptedRun plain(testing::afterTitle("6*5 2*3"));
    plain.run();
    testing::ScriptedRun typed(testing::afterTitle(std::string("6*5 ") + keys + " 2*3"));
    typed.run();
    expectSamePicture(plain, typed, keys);
    EXPECT_EQ(typed.host->delayStepsTaken(), 0) << keys;
  }
}

}  // namespace
}  // namespace celwheel
