// Tool mode's stand-ins for the keypad: each gives exactly the screen its classic key gives, and
// with tool mode off each changes nothing, as on the classic platform.
#include <gtest/gtest.h>

#include <tuple>

#include "dialogs/key_translation.h"
#include "dialogs/number_prompt.h"
#include "support/screen_checks.h"
#include "support/scripted_run.h"
#include "support/temp_directory.h"
#include "support/toolbar_keys.h"

namespace celwheel {
namespace {

using namespace celwheel::testing;

// Held by value, so the screen and state outlive the ScriptedRun, which ends with runIn.
struct RunResult {
  GraphicsMemory memory;
  EditorState state;
};

RunResult runIn(EditorMode mode, const std::string& keys) {
  ScriptedRun run(afterTitle(keys));
  run.editor->mode = mode;
  run.run();
  return {run.memory(), run.state()};
}

// The fields the keys can move, for a readable failure beside the screen's.
auto fieldsOf(const EditorState& s) {
  return std::tuple(s.cursorX, s.cursorY, s.toolbarSlot, s.pickedPanel, s.startPanel, s.endPanel,
                    s.repeatCount, s.frameDelay, s.diskMode, s.drawColor);
}

using KeyTranslationTest = TempDirectoryTest;

TEST_F(KeyTranslationTest, EachNewKeyActsAsItsClassicKeyAndOnlyInToolMode) {
  struct Case {
    const char* where;
    std::string before;  // classic keys that reach the place
    const char* toolKeys;
    const char* classicKeys;
  };
  const std::string prompt = runSlot(kPlaybackSlot);
  const std::string repeat = prompt + "2 5 2 2 5 ";  // panels 2 to 3, then "Times to Repeat:"
  // The classic keys are counted out from where each prompt stands. In the repeat count, which
  // starts at 0, three steps of ten up and one down make 30 - 10 = 20, hence 2*20. Ten down from 0
  // stops at the far end of the range, just where a single 4 lands. The starting panel goes from 1
  // to 11 with 2*10; ten more passes 14 and lands on 1, as four single steps do: 12, 13, 14, 1.
  const Case cases[] = {
      {"drawing loop", "", "<Right>*10 <Up>*10 <Left>*3 <Down>*25", "6*10 8*10 4*3 2*25"},
      {"drawing loop", "- 6*5 + ", "<Home>*4 <PgUp>*30 <End>*2 <PgDn>*7", "7*4 9*30 1*2 3*7"},
      {"toolbar", "<F1> ", "<Right>*3 <Down> <Left> <Up>*5", "6*3 2 4 8*5"},
      {"toolbar: Enter runs the colour command", toolbarAt(kColourSlot), "<Enter> <Enter>", "5 5"},
      {"panel picker", runSlot(kDropSlot), "<Right>*3 <Down> <Left>", "6*3 2 4"},
      {"panel picker: Enter drops", "6*4 " + runSlot(kDropSlot), "<Up> <Enter>", "8 5"},
      {"number prompt", prompt, "<Down>*3 <Up> <Right>*2 <Left>", "2*3 8 6*2 4"},
      {"number prompt: Enter accepts", prompt, "<Right> <Enter> <Down>*4 <Enter>", "6 5 2*4 5"},
      {"number prompt: steps of ten", repeat, "<PgDn>*3 <PgUp>", "2*20"},
      {"number prompt: steps of ten", repeat, "3*3 9", "2*20"},
      {"number prompt: ten down from 0 wraps as one down does", repeat, "9", "4"},
      {"number prompt: ten up from 11 wraps past 14", prompt + "2*10 ", "3", "2*4"},
      {"playback with Enter", repeat, "<Enter> <PgDn> <Enter>", "5 2*10 5"},
      {"disk mode box", runSlot(kDiskSlot), "<Down> <Up> <Right>", "2 8 6"},
      {"disk mode box: Enter opens the name entry", runSlot(kDiskSlot), "<Enter>", "5"},
      {"confirmation", runSlot(kClearSlot), "<Right> <Left> <Down>", "6 4 2"},
      {"confirmation: Enter clears", "6*9 " + runSlot(kClearSlot), "<Up> <Enter>", "8 5"},
  };
  for (const Case& c : cases) {
    const std::string context = std::string(c.where) + ": " + c.toolKeys;
    // Both runs are in tool mode, so whatever the mode itself changes is the same in both and a
    // difference can come only from the keys.
    const RunResult tool = runIn(EditorMode::Tools, c.before + c.toolKeys);
    const RunResult counterpart = runIn(EditorMode::Tools, c.before + c.classicKeys);
    EXPECT_EQ(describeDifferences(counterpart.memory, tool.memory), "") << context;
    EXPECT_EQ(fieldsOf(tool.state), fieldsOf(counterpart.state)) << context;

    // In classic mode the new keys are measured against not pressing them at all, the run with
    // c.before alone. The digits 3 and 9 are among them, so a number prompt must ignore those
    // there too.
    const RunResult classic = runIn(EditorMode::Classic, c.before + c.toolKeys);
    const RunResult without = runIn(EditorMode::Classic, c.before);
    EXPECT_EQ(describeDifferences(without.memory, classic.memory), "") << "classic " << context;
    EXPECT_EQ(fieldsOf(classic.state), fieldsOf(without.state)) << "classic " << context;
  }
}

TEST(KeyTranslation, WhatEachPlaceTranslates) {
  struct Case {
    KeyString key;
    KeyPlace place;
    KeyString tools;
  };
  // Home is 7 only in the drawing loop; in a dialog it comes back as it was, as Del and w do. PgDn
  // still becomes 3 there, the key a number prompt takes as ten up.
  const Case cases[] = {
      {scanKey(kScanUp), KeyPlace::DrawingLoop, "8"},
      {scanKey(kScanRight), KeyPlace::Dialog, "6"},
      {scanKey(kScanHome), KeyPlace::DrawingLoop, "7"},
      {scanKey(kScanHome), KeyPlace::Dialog, scanKey(kScanHome)},
      {scanKey(kScanPgDn), KeyPlace::Dialog, "3"},
      {charKey(kEnterChar), KeyPlace::Dialog, "5"},
      // Wherever 5 acts, Enter does: a tool's point is fixed with either.
      {charKey(kEnterChar), KeyPlace::DrawingLoop, "5"},
      {scanKey(kScanDel), KeyPlace::Dialog, scanKey(kScanDel)},
      {"w", KeyPlace::Dialog, "w"},
  };
  for (const Case& c : cases) {
    // Key strings can hold bytes that do not print, so the failure text gives the last byte as a
    // number.
    const std::string context = std::to_string(static_cast<int>(c.key.back())) + " place " +
                                std::to_string(static_cast<int>(c.place));
    EXPECT_EQ(translateKey(KeyBindings(), EditorMode::Tools, c.place, c.key), c.tools) << context;
    EXPECT_EQ(translateKey(KeyBindings(), EditorMode::Classic, c.place, c.key), c.key) << context;
  }
}

TEST(NumberPrompt, StepsOfTenWrapAsStepsOfOne) {
  struct Case {
    int value;
    const char* key;
    int low, high, leap;
    int expected;
  };
  // A step that would leave the range lands on its opposite end and carries nothing over: 4995 +
  // 10 = 5005 gives 0, and 5 - 10 = -5 gives 5000. A leap of 0 turns 3 and 9 off, so 7 stays 7,
  // while 2 moves by one even when the leap is 10.
  const Case cases[] = {
      {0, "3", 0, 5000, 10, 10},   {4995, "3", 0, 5000, 10, 0}, {5, "9", 0, 5000, 10, 5000},
      {100, "9", 0, 5000, 10, 90}, {1, "3", 1, 14, 10, 11},     {5, "3", 1, 14, 10, 1},
      {5, "9", 1, 14, 10, 14},     {7, "2", 1, 14, 10, 8},      {7, "3", 1, 14, 0, 7},
      {7, "9", 1, 14, 0, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(promptValueAfterKey(c.value, c.key, c.low, c.high, c.leap), c.expected)
        << c.value << " key " << c.key << " leap " << c.leap;
  }
}

}  // namespace
}  // namespace celwheel
