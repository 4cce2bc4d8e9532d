// The tables of slots, tools and keys: every slot, tool and action walked, each of its texts,
// cards and commands seen where the editor shows or runs them, and the classic rows checked
// against the classic code that reads those keys.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "commands/tools/tool_table.h"
#include "dialogs/chooser_keys.h"
#include "editor/cursor_keys.h"
#include "editor/key_bindings.h"
#include "machine/key_names.h"
#include "session/slot_table.h"
#include "support/scripted_run.h"
#include "support/tool_session.h"
#include "support/toolbar_keys.h"

namespace celwheel {
namespace {

using testing::ScriptedRun;

// The places a run shows, in order.
std::vector<Place> placesOf(const std::string& keys, EditorMode mode,
                            std::vector<std::string>& owned) {
  ScriptedRun run(testing::afterTitle(keys));
  run.editor->setMode(mode);
  std::vector<Place> places;
  // Room for 1000 strings, two a place, lets 500 places be recorded before the vector reallocates
  // and moves strings that earlier places were built from. The caller passes the vector in so that
  // the strings outlive this function.
  owned.reserve(1000);
  // The callback has to be in place before run, since the places are reported while the keys are
  // played.
  run.host->onPlace = [&](const Place& place) {
    owned.emplace_back(place.keys);
    owned.emplace_back(place.says);
    places.push_back({owned[owned.size() - 2], owned.back()});
  };
  run.run();
  return places;
}

TEST(Tables, EverySlotShowsItsRowsLegendInEachMode) {
  for (const EditorMode mode : {EditorMode::Classic, EditorMode::Tools}) {
    std::string keys = "<F1>";
    // F1 opens on slot 1, so one step fewer than the number of slots reaches the last one.
    for (int i = 1; i < kSlotCount; ++i) keys += " 6";
    std::vector<std::string> owned;
    const std::vector<Place> places = placesOf(keys, mode, owned);
    // The extra place is the one shown before the toolbar opens. It takes index 0, so each slot's
    // place sits at the slot's own number.
    ASSERT_EQ(places.size(), static_cast<std::size_t>(kSlotCount) + 1);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const SlotRow& row = slotTable()[static_cast<std::size_t>(slot - 1)];
      const ToolRow* tool = toolOnSlot(slot);
      // The classic text is the default. Tool mode replaces it with the tool's text, or with the
      // row's tool text where the slot has a command instead; a slot with neither reads the same
      // in both modes.
      std::string_view does = row.does;
      if (mode == EditorMode::Tools && tool != nullptr) does = tool->slotDoes;
      if (mode == EditorMode::Tools && tool == nullptr && row.toolCommand != nullptr) {
        does = row.toolDoes;
      }
      EXPECT_EQ(places[static_cast<std::size_t>(slot)].says,
                std::to_string(slot) + " " + std::string(row.picture) + ": " + std::string(does));
    }
  }
}

TEST(Tables, ToolsSitOnlyOnSlotsWithoutAClassicCommandAndEachSlotHasOneCardLine) {
  std::set<std::string> names;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const SlotRow& row = slotTable()[static_cast<std::size_t>(slot - 1)];
    const ToolRow* tool = toolOnSlot(slot);
    if (tool != nullptr) {
      // A tool may only take a slot whose classic text is "no command", so tool mode never hides a
      // classic command behind a tool.
      EXPECT_EQ(row.does, "no command") << slot;
      EXPECT_EQ(row.toolCommand, nullptr) << "slot " << slot << " has a tool and a command";
      EXPECT_TRUE(row.cardName.empty()) << slot;
    }
    if (row.toolCommand != nullptr) {
      EXPECT_EQ(row.does, "no command") << slot;
      EXPECT_FALSE(row.toolDoes.empty()) << slot;
    }
    const std::string name = slotCardName(slot);
    EXPECT_GT(name.size(), 3U) << "slot " << slot << " has no line on the toolbar's card";
    // The set refuses a name it already holds, so two slots with the same card line fail here.
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

TEST(Tables, EachToolIsChosenOnItsSlotAndShowsItsRow) {
  for (const ToolRow& tool : toolTable()) {
    // A fresh builder for each tool matches the fresh run, where the toolbar pointer starts at
    // slot 1 again.
    testing::ToolKeys keys;
    keys.choose(tool.slot);
    std::vector<std::string> owned;
    const std::vector<Place> places = placesOf(keys.text(), EditorMode::Tools, owned);
    // An assertion that ends the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.back().says, tool.says);
    EXPECT_EQ(places.back().keys, KeyBindings().expand(tool.keys->legend, " or "));
    EXPECT_FALSE(tool.cardTitle.empty());
    EXPECT_FALSE(tool.keys->card.empty());
    EXPECT_NE(tool.make(), nullptr);

    // The same keys are played a second time because placesOf keeps only the places, and the
    // editor's state is needed here.
    auto run = testing::runTools(keys.text());
    EXPECT_EQ(run->editor->toolMode.active, tool.kind) << tool.says;
    EXPECT_EQ(activeToolSlot(run->editor->toolMode), tool.slot) << tool.says;
  }
}

TEST(Tables, EveryDefaultKeyIsNamedAndNoneIsHeldTwice) {
  std::set<KeyString> toolModeKeys;
  const KeyBindings defaults;
  for (const KeyActionRow& row : kKeyActions) {
    const Result<std::vector<KeyString>> keys = keyStringsOf(row.keys);
    ASSERT_TRUE(keys) << row.name << ": " << keys.problem().text;
    EXPECT_EQ(defaults.keysOf(row.action), *keys) << row.name;
    // The addresses are compared, not the contents, so two rows with the same name could not both
    // pass. The loop must take its rows by reference for this to work.
    EXPECT_EQ(findKeyAction(row.name), &row);
    // Rows that cannot be rebound are left out of the set, so they may share keys among
    // themselves. The second loop compares them with the complete set, which is why it cannot be
    // merged into this one.
    if (!row.rebindable) continue;
    for (const KeyString& key : *keys) {
      EXPECT_TRUE(toolModeKeys.insert(key).second) << row.name << " shares " << keyLabel(key);
    }
  }
  // No key of tool mode is one the classic program reads.
  for (const KeyActionRow& row : kKeyActions) {
    if (row.rebindable) continue;
    for (const KeyString& key : defaults.keysOf(row.action)) {
      EXPECT_EQ(toolModeKeys.count(key), 0U) << row.name << " " << keyLabel(key);
    }
  }
}

TEST(Tables, TheClassicRowsSayWhatTheClassicCodeReads) {
  const KeyBindings keys;
  for (const KeyString& key : keys.keysOf(KeyAction::Move)) EXPECT_GT(keyNumericValue(key), 0);
  // The loop above would pass with no keys at all; the count rules that out.
  EXPECT_EQ(keys.keysOf(KeyAction::Move).size(), 8U);
  // Each pen check starts from the opposite state, so a key that changes nothing fails.
  for (const KeyString& key : keys.keysOf(KeyAction::PenDown)) EXPECT_EQ(penAfterKey(0, key), 1);
  for (const KeyString& key : keys.keysOf(KeyAction::PenUp)) EXPECT_EQ(penAfterKey(1, key), 0);
  for (const KeyString& key : keys.keysOf(KeyAction::Next)) EXPECT_TRUE(isForwardKey(key));
  for (const KeyString& key : keys.keysOf(KeyAction::Previous)) EXPECT_TRUE(isBackKey(key));
  // Comparing whole lists also fails if the action gains a second key.
  EXPECT_EQ(keys.keysOf(KeyAction::Choose), std::vector<KeyString>{std::string(kAcceptKey)});
  EXPECT_EQ(keys.keysOf(KeyAction::Cancel), std::vector<KeyString>{escKey()});
  EXPECT_EQ(keys.keysOf(KeyAction::Toolbar), std::vector<KeyString>{functionKey(1)});
}

TEST(Tables, KeyNamesAreFoundWhateverTheirCaseAndUnknownNamesAreRefused) {
  struct Case {
    const char* list;
    std::vector<KeyString> keys;  // empty: refused
  };
  // The first two rows differ in case and in the space after the comma, yet must give the same
  // keys. A trailing comma is refused just as an unknown name is.
  const Case cases[] = {
      {"Ctrl+Z, KP_Divide", {charKey(kCtrlZ), "/"}},
      {"ctrl+z,kp_divide", {charKey(kCtrlZ), "/"}},
      {"PageUp", {scanKey(kScanPgUp)}},
      {"u", {"u"}},
      {"Space", {" "}},
      {"KP_Divide, /", {"/"}},  // one key string, kept once
      {"Ctrl+Q", {}},
      {"Up,", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const Result<std::vector<KeyString>> keys = keyStringsOf(c.list);
    if (c.keys.empty()) {
      EXPECT_FALSE(keys) << c.list;
    } else {
      // A refused list has no value to read, so the test stops here before the result is
      // dereferenced.
      ASSERT_TRUE(keys) << c.list << ": " << keys.problem().text;
      EXPECT_EQ(*keys, c.keys) << c.list;
    }
  }
}

}  // namespace
}  // namespace celwheel

namespace celwheel {
namespace {

// The page writes a hyphen as a backslash and a hyphen, so "a-b" has to be looked for as "a\-b";
// other characters pass through unchanged.
std::string troff(std::string_view text) {
  std::string escaped;
  for (const char c : text) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
  return escaped;
}

// The man page's list of keys is the table's: a row added or changed fails here until the page
// says the same.
TEST(Tables, TheManPageListsEveryActionAndKeyName) {
  std::ifstream file(CELWHEEL_MAN_PAGE);
  // The parentheses around the first argument keep this from being parsed as a function
  // declaration. A file that cannot be opened gives an empty string, which the next check catches.
  const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(page.empty());
  for (const KeyActionRow& row : kKeyActions) {
    // The entry is matched as one piece, line ends included, so a change in the order of the keys
    // or in the wording fails as well as a lacking row.
    const std::string entry =
        ".TP\n.B " + troff(row.name) + "\n" + troff(row.keys) + " \\(em " + troff(row.does) + "\n";
    EXPECT_NE(page.find(entry), std::string::npos) << "the man page lacks\n" << entry;
  }
  const std::size_t named = page.find("Keys are named so:");
  ASSERT_NE(named, std::string::npos);
  // The paragraph ends at the next entry. If none follows, the length is far too large and substr
  // stops at the end of the page.
  const std::string paragraph = page.substr(named, page.find(".TP", named) - named);
  for (const NamedKey& key : kNamedKeys) {
    const std::string name(key.name);
    // The comma or full stop must follow directly, so the beginning of a longer name does not
    // count as a match.
    EXPECT_TRUE(paragraph.find(name + ",") != std::string::npos ||
                paragraph.find(name + ".") != std::string::npos)
        << key.name;
  }
}

}  // namespace
}  // namespace celwheel
