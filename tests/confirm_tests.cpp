/*
 * Tests the yes or no prompt at three levels. The rule that turns a key into an answer is checked
 * alone, then the clear and exit commands are run from key scripts and judged by graphics memory,
 * text and toolbar slot, and finally the built program is started as a process of its own to check
 * its exit status and the files it leaves.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "dialogs/confirmation_prompt.h"
#include "disk_test_support.h"

namespace celwheel {
namespace {

using namespace celwheel::testing;

using ConfirmTest = DiskDirectoryTest;

// Draws three pixels first, so that a clear shows.
constexpr std::string_view kDrawn = "<Enter> 6 6 6 ";

// 2 and 6 set No, 4 and 8 set Yes, and other keys leave the answer as it was. Pressing 2 and then
// 6 therefore still means No.
TEST(ConfirmationPrompt, KeysSetTheAnswer) {
  EXPECT_EQ(answerAfterKey(kConfirmYes, "2"), kConfirmNo);
  EXPECT_EQ(answerAfterKey(kConfirmNo, "6"), kConfirmNo) << "set, not toggled";
  EXPECT_EQ(answerAfterKey(kConfirmNo, "4"), kConfirmYes);
  EXPECT_EQ(answerAfterKey(kConfirmYes, "8"), kConfirmYes);
  EXPECT_EQ(answerAfterKey(kConfirmNo, scanKey(kScanDown)), kConfirmNo);
}

TEST_F(ConfirmTest, ClearScreen) {
  struct Case {
    const char* keys;  // in the prompt
    bool cleared;
  };
  const Case cases[] = {
      {"5", true},        {"2 5", false},     {"6 8 5", true},
      {"4 <Esc>", false}, {"2 <Esc>", false}, {"x <Enter> <F1> 5", true},
      {"2 6 5", false},
  };
  // Two reference screens: one with nothing drawn, which a clear must bring back, and one with the
  // three pixels drawn and the toolbar opened and closed without running the command, which No and
  // Esc must leave.
  const FinishedRun fresh = runKeys("<Enter>");
  const FinishedRun kept = runKeys(std::string(kDrawn) + toolbarAt(kClearSlot) + "<Esc>");
  for (const Case& c : cases) {
    // After a clear the keys go to the drawing loop; after No or Esc, Esc closes the toolbar.
    const FinishedRun run = runKeys(std::string(kDrawn) + runSlot(kClearSlot) + c.keys + " <Esc>");
    const GraphicsMemory& expected = c.cleared ? fresh.withoutArrow() : kept.withoutArrow();
    EXPECT_EQ(describeDifferences(expected, run.withoutArrow()), "") << c.keys;
    // The cursor column is the same in all cases, so clearing the screen must not move the cursor
    // back.
    EXPECT_EQ(run.state().cursorX, 163) << c.keys;
    EXPECT_EQ(run.state().toolbarSlot, 23) << c.keys;
  }
}

TEST_F(ConfirmTest, ThePromptShowsTheAnswer) {
  struct Case {
    const char* keys;
    const char* shown;
  };
  // "No " ends in a blank to be as wide as "Yes"; without it the s of the earlier answer would
  // stay on the screen.
  const Case cases[] = {
      {"", "Clear Screen? Yes"},
      {"2", "Clear Screen? No "},
      {"6 4", "Clear Screen? Yes"},
      {"2 x <Enter> <F1>", "Clear Screen? No "},
  };
  for (const Case& c : cases) {
    // The script ends with the prompt still open, so the memory holds the prompt itself.
    const FinishedRun run = runKeys(std::string(kToClearCommand) + c.keys);
    EXPECT_TRUE(showsText(run.memory(), 7, 23, c.shown)) << c.keys;
    EXPECT_EQ(run.memory().pixel(173, 45), 3) << c.keys;
  }
  const FinishedRun exitPrompt = runKeys(std::string(kToExitCommand) + "6");
  EXPECT_TRUE(showsText(exitPrompt.memory(), 7, 15, "Exit THE CELWHEEL II? No "));
  EXPECT_EQ(exitPrompt.memory().pixel(109, 45), 3);
}

TEST_F(ConfirmTest, Exit) {
  struct Case {
    const char* keys;
    bool exits;
  };
  const Case cases[] = {{"5", true}, {"2 5", false}, {"<Esc>", false}, {"6 4 5", true}};
  for (const Case& c : cases) {
    // The closing 6 is there for the runs that do not exit: it reaches the toolbar and moves it
    // from slot 24 round to 1, which shows that the toolbar is taking keys again.
    const FinishedRun run = runKeys(std::string(kToExitCommand) + c.keys + " 6");
    EXPECT_EQ(run.end == RunEnd::ExitCommand, c.exits) << c.keys;
    if (!c.exits) {
      EXPECT_EQ(run.state().toolbarSlot, 1) << c.keys << ": back at the toolbar, 24 then 1";
      continue;
    }
    const Display& display = run.run->display;
    EXPECT_EQ(display.mode(), ScreenMode::Text80) << c.keys;
    for (int row = 1; row <= kTextRows; ++row)
      for (int column = 1; column <= 80; ++column)
        ASSERT_EQ(display.text().character(row, column), ' ') << row << "," << column;
  }
}

TEST_F(ConfirmTest, TheProgramExitsWithStatusZero) {
  writeBytes("keys", bytesOf(std::string(kToExitCommand) + "5"));
  const std::string command = std::string(CELWHEEL_BINARY) + " --keys keys --snapshot out";
  const int status = std::system(command.c_str());
  // std::system gives a wait status, not the exit code, and WEXITSTATUS has a meaning only if the
  // process ended normally, so that is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists("out.png"));
  EXPECT_EQ(directoryNames(), (std::vector<std::string>{"keys", "out.cwl", "out.png"}))
      << "the exit writes no file of its own";
}

}  // namespace
}  // namespace celwheel
