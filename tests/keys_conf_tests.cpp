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

TEST(KeysConf, APressedKeyIsRefusedWhenHeldClassicOrUnwritable) {
  struct Case {
    KeyString key;
    std::string_view said;
  };
  const Case cases[] = {
      {"o", "\"O\" is already the key of onion-skin"},  // either case of a letter
      {"N", "\"N\" is already the key of next-frame"},
      {scanKey(kScanUp), "\"Up\" is already the key of as-8"},
      {"5", "\"5\" is the classic program's key for choose"},
      {escKey(), "\"Esc\" is the classic program's key for cancel"},
      {",", "\",\" cannot be written in keys.conf"},  // a list's separator
      {"#", "\"#\" cannot be written in keys.conf"},  // a comment's start
  };
  for (const Case& tried : cases) {
    KeyBindings keys;
    const Result<void> bound = bindPressedKey(keys, KeyAction::Undo, tried.key);
    ASSERT_FALSE(bound) << tried.said;
    EXPECT_EQ(bound.problem().text, tried.said);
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
