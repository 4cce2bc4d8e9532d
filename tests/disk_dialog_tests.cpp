/*
 * Tests the dialogs of the disk command: the box that chooses between Save and Load and the entry
 * of a name. The rules that turn keys into a name or a mode are first checked as plain functions,
 * without an editor. Scripted runs then open the real boxes, read their text from graphics memory,
 * and confirm that cancelling leaves the screen and the folder as they were.
 */
#include <gtest/gtest.h>

#include "commands/disk/disk_mode_box.h"
#include "commands/disk/name_entry.h"
#include "disk_test_support.h"
#include "hosts/script/key_script.h"
#include "support/scripted_run.h"

namespace celwheel {
namespace {

using namespace celwheel::testing;

using DiskDialogTest = DiskDirectoryTest;

// The name entry's rules alone, a key sequence at a time.
TEST(NameEntry, KeysBuildTheName) {
  constexpr NameCharacters kClassic = NameCharacters::Letters;
  constexpr NameCharacters kTools = NameCharacters::LettersAndDigits;
  struct Case {
    const char* keys;
    NameCharacters characters;
    const char* name;
    int nameColumn;
  };
  // The column is 31 plus the length of the name, so walk ends at 35 and a full name of eight at
  // 39. Capitals are stored as small letters, characters past the eighth are dropped, and
  // Backspace on an empty name does nothing, so the a typed after two of them lands at 32.
  const Case cases[] = {
      {"W a L k", kClassic, "walk", 35},
      {"abcdefghij", kClassic, "abcdefgh", 39},
      {"walk <Backspace>", kClassic, "wal", 34},
      {"<Backspace> <Backspace> a", kClassic, "a", 32},
      {"abcdefgh <Backspace> z", kClassic, "abcdefgz", 39},
      {"a 1 2 3 4 6 7 8 9 0 <Space> - + . <Enter> <Tab> <F1> <Up> <Del> b", kClassic, "ab", 33},
      // Tool mode: digits are characters like the letters; other keys are still ignored.
      {"walk5", kTools, "walk5", 36},
      {"Run 2 0 <Up> <Space> - . <Tab> <F1> <Backspace> 9", kTools, "run29", 36},
      {"1234567890", kTools, "12345678", 39},
  };
  for (const Case& c : cases) {
    // Each row starts from a fresh entry, and a key is classified before it is applied, because
    // the set of allowed characters matters only to the classification.
    NameEntry entry;
    for (const KeyString& key : testing::validScript(c.keys).expanded())
      applyNameKey(entry, classifyNameKey(key, c.characters), key);
    EXPECT_EQ(entry.animationName, c.name) << c.keys;
    EXPECT_EQ(entry.nameColumn, c.nameColumn) << c.keys;
  }
}

TEST(NameEntry, WhatEachKeyWrites) {
  NameEntry entry;
  // A letter is echoed at the column reached after it is added, here 32 for the first one.
  EXPECT_EQ(applyNameKey(entry, NameKey::Letter, "W").column, 32);
  NameEntry full{"abcdefgh", 39};
  EXPECT_EQ(applyNameKey(full, NameKey::Letter, "x").text, 0) << "a ninth letter writes nothing";
  // An erase writes a blank at the column of the last letter, 39 for a full name. That it is still
  // 39 also shows that the refused ninth letter did not move the entry.
  const NameEcho erase = applyNameKey(full, NameKey::Erase, "\b");
  EXPECT_EQ(erase.column, 39);
  EXPECT_EQ(erase.text, ' ');
  NameEntry empty;
  EXPECT_EQ(applyNameKey(empty, NameKey::Erase, "\b").text, 0);
  struct Case {
    KeyString key;
    NameCharacters characters;
    NameKey kind;
  };
  // Once digits can be part of a name, 5 can no longer accept it, so Enter takes over that role.
  // With letters alone it is the other way round: 5 accepts and Enter is ignored.
  const Case cases[] = {
      {"5", NameCharacters::Letters, NameKey::Accept},
      {charKey(kEnterChar), NameCharacters::Letters, NameKey::Ignored},
      {"7", NameCharacters::Letters, NameKey::Ignored},
      {"5", NameCharacters::LettersAndDigits, NameKey::Letter},
      {charKey(kEnterChar), NameCharacters::LettersAndDigits, NameKey::Accept},
      {"0", NameCharacters::LettersAndDigits, NameKey::Letter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classifyNameKey(c.key, c.characters), c.kind)
        << static_cast<int>(c.key[0]) << " " << static_cast<int>(c.characters);
  }
  for (const NameCharacters characters :
       {NameCharacters::Letters, NameCharacters::LettersAndDigits}) {
    EXPECT_EQ(classifyNameKey(escKey(), characters), NameKey::Cancel);
    EXPECT_EQ(classifyNameKey(scanKey(kScanF1), characters), NameKey::Ignored);
  }
}

TEST(DiskModeBox, KeysSetTheModeWithoutWrapping) {
  struct Case {
    int mode;
    const char* key;
    int expected;
  };
  // Mode 0 is Save and 1 is Load. 2 and 6 give 1, 4 and 8 give 0, and repeating a key at either
  // end changes nothing, unlike a chooser that wraps.
  const Case cases[] = {
      {0, "2", 1}, {0, "6", 1}, {1, "2", 1}, {1, "8", 0},
      {1, "4", 0}, {0, "4", 0}, {1, "5", 1}, {0, "x", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(diskModeAfterKey(c.mode, c.key), c.expected) << c.mode << " " << c.key;
  EXPECT_EQ(diskModeAfterKey(0, scanKey(kScanDown)), 0) << "a cursor key is not \"2\"";
}

TEST_F(DiskDialogTest, TheBoxesShowTheirTexts) {
  struct Case {
    const char* keys;  // after the disk command opened; the run stops with the box open
    int row, column;
    const char* text;
  };
  // A mode left with Esc is forgotten, so the box opens on Save the next time, but one accepted
  // with 5 is remembered even if the step after it is cancelled. The blank at the end of "wal "
  // checks that the erased k is gone from the screen.
  const Case cases[] = {
      {"", 7, 25, "Disk Mode: Save"},
      {"2", 7, 25, "Disk Mode: Load"},
      {"2 8", 7, 25, "Disk Mode: Save"},
      {"2 <Esc> <F1> 5", 7, 25, "Disk Mode: Save"},
      {"2 5 <Esc> 5", 7, 25, "Disk Mode: Load"},
      {"5 W a L k", 7, 23, "Save As: walk"},
      {"5 walk <Backspace>", 7, 23, "Save As: wal "},
  };
  writeBytes("cwl-pics.dat", bytesOf(" 1 \r\nwalk\r\n"));
  for (const Case& c : cases) {
    const FinishedRun run = runKeys(std::string(kToDiskCommand) + c.keys);
    EXPECT_TRUE(showsText(run.memory(), c.row, c.column, c.text)) << c.keys;
    EXPECT_EQ(run.memory().pixel(kDiskModeBoxInside.x2 + 1, 50), 3) << c.keys;
  }
}

// Cancelling touches no file and leaves the toolbar taking keys, the screen as it was.
TEST_F(DiskDialogTest, CancellingChangesNothing) {
  // "5 5" accepts Save and then an empty name, which counts as cancelling. The last row does the
  // same after two keys that the name entry ignores.
  const char* const cancels[] = {"<Esc>", "5 5", "5 walk <Esc>", "2 <Esc>", "5 <F1> <Enter> 5"};
  writeBytes("cwl-pics.dat", fixture("count-zero.dat"));
  // The reference run goes to the disk command's slot but does not open it, then ends with the
  // same 6 and Esc as the cancelled runs, so a difference in memory can come only from the dialog.
  const FinishedRun reference = runKeys(afterTitle(toolbarAt(kDiskSlot) + "6 <Esc>"));
  for (const char* keys : cancels) {
    const FinishedRun run = runKeys(std::string(kToDiskCommand) + keys + " 6 <Esc>");
    EXPECT_EQ(run.state().toolbarSlot, 23) << keys;
    EXPECT_EQ(describeDifferences(reference.memory(), run.memory()), "") << keys;
    EXPECT_EQ(directoryNames(), std::vector<std::string>{"cwl-pics.dat"}) << keys;
    // The name list alone would miss a catalogue rewritten in place, so its bytes are compared as
    // well.
    EXPECT_EQ(readBytes("cwl-pics.dat"), fixture("count-zero.dat")) << keys;
  }
}

}  // namespace
}  // namespace celwheel
