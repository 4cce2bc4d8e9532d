// keys.conf: tool mode's actions given other keys, bad lines named with their number and left
// out, the classic program's keys unchanged; and the program reading it and listing the keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/keys_conf.h"
#include "support/program_run.h"
#include "support/temp_directory.h"

namespace celwheel {
namespace {

TEST(KeysConf, GoodLinesBindAndBadOnesAreNamedWithTheirNumber) {
  KeyBindings keys;
  const std::vector<std::string> problems = applyKeysConf(
      "# my keys\n"
      "undo = u, KP_Divide\n"
      "\n"
      "redo = Shift+Q\n"   // 4: no such key
      "jump = J\n"         // 5: no such action
      "pen-down = P\n"     // 6: a classic key stays
      "onion-skin = 5\n"   // 7: "5" is the classic program's
      "key-card\n"         // 8: no "="
      "  as-8 = W  \r\n",  // a stand-in, blanks and a CR around it
      keys);
  ASSERT_EQ(problems.size(), 5U);
  const char* lines[] = {"line 4:", "line 5:", "line 6:", "line 7:", "line 8:"};
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_EQ(problems[i].rfind(lines[i], 0), 0U) << problems[i];
  }
  EXPECT_TRUE(keys.takes(KeyAction::Undo, "u"));
  EXPECT_TRUE(keys.takes(KeyAction::Undo, "/"));
  EXPECT_FALSE(keys.takes(KeyAction::Undo, charKey(kCtrlZ)));
  EXPECT_TRUE(keys.takes(KeyAction::AsUp, "W"));
  // Refused lines changed nothing.
  const KeyBindings defaults;
  for (const KeyAction kept :
       {KeyAction::Redo, KeyAction::PenDown, KeyAction::OnionSkin, KeyAction::KeyCard}) {
    EXPECT_EQ(keys.keysOf(kept), defaults.keysOf(kept)) << keyActionRow(kept).name;
  }
}

TEST(KeysConf, AKeyGivenToOneActionLeavesTheOtherAndTheListingReadsBack) {
  KeyBindings keys;
  ASSERT_TRUE(applyKeysConf("onion-skin = KP_Multiply\n", keys).empty());
  EXPECT_FALSE(keys.takes(KeyAction::Redo, "*"));
  EXPECT_TRUE(keys.takes(KeyAction::Redo, charKey(kCtrlY)));
  EXPECT_FALSE(keys.takes(KeyAction::OnionSkin, "o"));

  KeyBindings again;
  const std::string listing = keysConfListing(keys);
  // The classic rows are listed but cannot be given; every other line reads back.
  std::vector<std::string> problems = applyKeysConf(listing, again);
  for (const KeyActionRow& row : kKeyActions) {
    EXPECT_EQ(again.keysOf(row.action), keys.keysOf(row.action)) << row.name;
  }
  std::size_t classic = 0;
  for (const KeyActionRow& row : kKeyActions) classic += row.rebindable ? 0 : 1;
  EXPECT_EQ(problems.size(), classic) << listing;
}

// The page's table of keys: a pressed key replaces the action's keys (a letter in both cases),
// and what it keeps, the lines that differ from the defaults, gives the same keys when read again.
TEST(KeysConf, APressedKeyBindsAndTheChangedLinesReadBack) {
  KeyBindings keys;
  EXPECT_EQ(keysConfChanges(keys), "");
  ASSERT_TRUE(bindPressedKey(keys, KeyAction::Undo, "u"));
  ASSERT_TRUE(bindPressedKey(keys, KeyAction::KeyCard, functionKey(3)));
  // The key an action already holds may be pressed again: it is then its one key.
  ASSERT_TRUE(bindPressedKey(keys, KeyAction::Redo, "*"));
  EXPECT_EQ(keys.keysOf(KeyAction::Undo), (std::vector<KeyString>{"u", "U"}));
  EXPECT_EQ(keys.keysOf(KeyAction::KeyCard), std::vector<KeyString>{functionKey(3)});
  EXPECT_EQ(keysConfChanges(keys), "undo = u, U\nredo = KP_Multiply\nkey-card = F3\n");

  KeyBindings again;
  ASSERT_TRUE(applyKeysConf(keysConfChanges(keys), again).empty());
  for (const KeyActionRow& row : kKeyActions) {
    EXPECT_EQ(again.keysOf(row.action), keys.keysOf(row.action)) << row.name;
  }
}

// The page's table also keeps several keys an action: a pressed key added beside its keys, and a
// key (both cases of a letter) taken off, each kept as lines that read back the same.
TEST(KeysConf, KeysAddedAndTakenOffReadBack) {
  KeyBindings keys;
  ASSERT_TRUE(bindPressedKey(keys, KeyAction::Undo, "u", PressedKeyUse::Add));
  ASSERT_TRUE(bindPressedKey(keys, KeyAction::KeyCard, functionKey(3), PressedKeyUse::Add));
  EXPECT_EQ(keys.keysOf(KeyAction::Undo), (std::vector<KeyString>{"/", charKey(kCtrlZ), "u", "U"}));
  EXPECT_EQ(keysConfChanges(keys), "undo = KP_Divide, Ctrl+Z, u, U\nkey-card = F2, F3\n");
  ASSERT_TRUE(takeKeyOff(keys, KeyAction::Undo, "/"));
  ASSERT_TRUE(takeKeyOff(keys, KeyAction::KeyCard, "F2"));
  EXPECT_EQ(keys.keysOf(KeyAction::Undo), (std::vector<KeyString>{charKey(kCtrlZ), "u", "U"}));
  EXPECT_EQ(keys.holderOf("/"), std::nullopt);
  // A letter goes in both cases.
  ASSERT_TRUE(takeKeyOff(keys, KeyAction::Undo, "U"));
  EXPECT_EQ(keys.keysOf(KeyAction::Undo), std::vector<KeyString>{charKey(kCtrlZ)});
  EXPECT_EQ(keysConfChanges(keys), "undo = Ctrl+Z\nkey-card = F3\n");

  KeyBindings again;
  ASSERT_TRUE(applyKeysConf(keysConfChanges(keys), again).empty());
  for (const KeyActionRow& row : kKeyActions) {
    EXPECT_EQ(again.keysOf(row.action), keys.keysOf(row.action)) << row.name;
  }
}

// Every refusal leaves the keys as they were, in words the page shows as they stand.
TEST(KeysConf, AChangeOfKeysIsRefusedInWordsAndChangesNothing) {
  enum class How { Replace, Add, TakeOff };
  struct Case {
    How how;
    KeyAction action;
    KeyString key;  // to take off: its label
    std::string_view said;
  };
  const Case cases[] = {
      {How::Replace, KeyAction::Undo, "o", "\"O\" is already the key of onion-skin"},
      {How::Replace, KeyAction::Undo, "N", "\"N\" is already the key of next-frame"},
      {How::Replace, KeyAction::Undo, scanKey(kScanUp), "\"Up\" is already the key of as-8"},
      {How::Replace, KeyAction::Undo, "5", "\"5\" is the classic program's key for choose"},
      {How::Replace, KeyAction::Undo, escKey(), "\"Esc\" is the classic program's key for cancel"},
      {How::Replace, KeyAction::Undo, ",", "\",\" cannot be written in keys.conf"},  // a separator
      {How::Replace, KeyAction::Undo, "#", "\"#\" cannot be written in keys.conf"},  // a comment
      {How::Add, KeyAction::Undo, "/", "\"/\" is already a key of undo"},
      {How::Add, KeyAction::Redo, "o", "\"O\" is already the key of onion-skin"},
      {How::Add, KeyAction::Redo, "6", "\"6\" is the classic program's key for move"},
      {How::Add, KeyAction::Redo, "#", "\"#\" cannot be written in keys.conf"},
      {How::Add, KeyAction::PenDown, "q", "\"pen-down\" is a key of the classic program and stays"},
      {How::TakeOff, KeyAction::Undo, "*", "\"*\" is not a key of undo"},
      {How::TakeOff, KeyAction::KeyCard, "F2",
       "key-card would be left with no key, which keys.conf cannot keep: give it another key "
       "first"},
      {How::TakeOff, KeyAction::PenDown, "+",
       "\"pen-down\" is a key of the classic program and stays"},
      {How::TakeOff, KeyAction::Next, "6", "\"next\" is a key of the classic program and stays"},
  };
  for (const Case& tried : cases) {
    KeyBindings keys;
    const Result<void> changed =
        tried.how == How::TakeOff
            ? takeKeyOff(keys, tried.action, tried.key)
            : bindPressedKey(keys, tried.action, tried.key,
                             tried.how == How::Add ? PressedKeyUse::Add : PressedKeyUse::Replace);
    ASSERT_FALSE(changed) << tried.said;
    EXPECT_EQ(changed.problem().text, tried.said);
    EXPECT_EQ(keysConfChanges(keys), "") << tried.said;
  }
}

TEST(KeysConf, ItsPlaceFollowsTheXdgRules) {
  EXPECT_EQ(keysConfPath("/x/config", "/home/a"),
            std::filesystem::path("/x/config/celwheel/keys.conf"));
  EXPECT_EQ(keysConfPath("relative", "/home/a"),
            std::filesystem::path("/home/a/.config/celwheel/keys.conf"));
  EXPECT_EQ(keysConfPath(nullptr, nullptr), std::nullopt);
}

using ProgramKeysTest = testing::TempDirectoryTest;

std::string fileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The scripted host reads the keys in force as the window does: a remapped undo undoes in tool
// mode, bad lines are named, and the classic program keeps its keys with the file present.
TEST_F(ProgramKeysTest, TheProgramReadsKeysConfInToolModeOnly) {
  std::filesystem::create_directories("config/celwheel");
  std::ofstream("config/celwheel/keys.conf") << "undo = u\nredo = nothing\n";
  const std::string env = "XDG_CONFIG_HOME=" + std::filesystem::absolute("config").string() + " ";
  const auto snapshot = [&](const std::string& keys, const std::string& options) {
    std::ofstream("run.keys") << keys;
    const testing::ProgramResult run =
        testing::runBinary("--keys run.keys --snapshot snap " + options);
    EXPECT_EQ(run.status, 0) << run.output;
    return std::pair(fileText("snap.cwl"), run.output);
  };
  // The binary runs through the shell; a second run of it there gets the variable.
  const auto withConf = [&](const std::string& keys, const std::string& options) {
    std::ofstream("run.keys") << keys;
    const testing::ProgramResult run =
        testing::runBinary("--version >/dev/null; " + env + CELWHEEL_BINARY +
                           " --keys run.keys --snapshot snap " + options);
    EXPECT_EQ(run.status, 0) << run.output;
    return std::pair(fileText("snap.cwl"), run.output);
  };
  const auto undone = withConf("<Enter> + 6*5 - u", "--tools");
  EXPECT_EQ(undone.first, snapshot("<Enter> - 6*5", "--tools").first);
  EXPECT_NE(undone.second.find("keys.conf line 2:"), std::string::npos) << undone.second;
  // "/" is undo's no longer.
  EXPECT_EQ(withConf("<Enter> + 6*5 - /", "--tools").first,
            snapshot("<Enter> + 6*5 -", "--tools").first);
  // The classic program reads no keys.conf: its output and screen are as without one.
  const auto classic = withConf("<Enter> + 6*5 - u /", "");
  EXPECT_EQ(classic, snapshot("<Enter> + 6*5 - u /", ""));
  // The listing shows the keys in force.
  const auto listed = withConf("", "--tools --list-keys");
  EXPECT_NE(listed.second.find("undo = u"), std::string::npos) << listed.second;
}

}  // namespace
}  // namespace celwheel
