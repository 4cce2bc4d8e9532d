// What the editor tells its host about where it is: the legend a host shows beside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "disk_test_support.h"
#include "support/scripted_run.h"

namespace celwheel {
namespace {

// Plays scripted keys into the editor and records what it reports through the host's `onPlace` and
// `onPen` callbacks, then compares the record with the expected texts. `Shown` is one recorded
// place, and `placesOf` gathers them in the order told, so a test can check both wording and
// sequence. Mode and callbacks have to be set before `run()`, because the whole script plays
// inside that call. The last test also reads the emulated screen, to find the pen's state on the
// key card.
struct Shown {
  std::string keys;
  std::string says;
};

std::vector<Shown> placesOf(std::string_view keys, EditorMode mode = EditorMode::Classic) {
  testing::ScriptedRun run(keys);
  run.editor->mode = mode;
  std::vector<Shown> places;
  run.host->onPlace = [&](const Place& place) {
    places.push_back({std::string(place.keys), std::string(place.says)});
  };
  run.run();
  return places;
}

TEST(Places, AWalkOverTheToolbarNamesEverySlotOnceAndComesBackToSlotOne) {
  std::string keys = testing::afterTitle("<F1>");
  // The script gives 26 places: one for drawing, one for slot 1 when F1 opens the toolbar, and one
  // for each of the 24 steps.
  for (int i = 0; i < 24; ++i) keys += " 6";
  const std::vector<Shown> places = placesOf(keys);
  ASSERT_EQ(places.size(), 26U);
  EXPECT_EQ(places[0].says, "Drawing");
  for (int slot = 1; slot <= 25; ++slot) {
    const Shown& shown = places[static_cast<std::size_t>(slot)];
    // The pointer wraps after 24 slots: the 24th place gives 23 % 24 + 1 = 24, the 25th gives 24 %
    // 24 + 1 = 1.
    const int named = (slot - 1) % 24 + 1;
    // `rfind` from position 0 is a prefix test, and the blank after the number keeps slot 1 from
    // matching "11 DROP".
    EXPECT_EQ(shown.says.rfind(std::to_string(named) + " ", 0), 0U) << shown.says;
    EXPECT_NE(shown.keys.find("5 choose"), std::string::npos) << shown.keys;
  }
  EXPECT_EQ(places[11].says, "11 DROP: copy the edit cell into a panel");
  EXPECT_EQ(places[2].says, "2 brush: no command");
}

TEST(Places, EachBoxSaysItsTextAndTheKeysItTakes) {
  struct Case {
    const char* keys;  // after the title
    const char* says;  // a place shown on the way
    const char* key;   // a part of its keys
  };
  // `4*3` is three presses of 4, which step back from slot 1 through 24 and 23 to the diskette at
  // 22.
  const Case cases[] = {
      {"<F1> 4*3 5", "Disk Mode:", "5 choose"},
      {"<F1> 4*3 5 5", "Save As:", "Backspace"},
      {"<F1> 4*3 5 2 5", "There Are No Animations To Load", "by itself"},
      {"<F1> 4*2 5", "Clear Screen? Yes", "4 or 8 Yes"},
      {"<F1> 4*6 5", "Starting Panel:", "one more"},
      {"<F1> 6*10 5", "Choose a panel", "take this panel"},
      // A box's value is told as it changes.
      {"<F1> 4*3 5 2", "Disk Mode: Load", "5 choose"},
      {"<F1> 4*3 5 5 w a", "Save As: wa", "Backspace"},
      {"<F1> 4*2 5 2", "Clear Screen? No", "4 or 8 Yes"},
      {"<F1> 4*6 5 2", "Starting Panel: 2", "one more"},
  };
  for (const Case& c : cases) {
    const std::vector<Shown> places = placesOf(testing::afterTitle(c.keys));
    const auto found = std::find_if(places.begin(), places.end(),
                                    [&](const Shown& shown) { return shown.says == c.says; });
    // Must be an ASSERT, since the next check dereferences `found`.
    ASSERT_NE(found, places.end()) << c.keys;
    EXPECT_NE(found->keys.find(c.key), std::string::npos) << c.keys << ": " << found->keys;
  }
}

TEST(Places, LeavingABoxForTheToolbarNamesTheSlotAgain) {
  const std::vector<Shown> places = placesOf(testing::afterTitle("<F1> 4*3 5 <Esc>"));
  ASSERT_GE(places.size(), 2U);
  EXPECT_EQ(places.back().says, "22 diskette: save or load an animation");
}

TEST(Places, ToolModeNamesTheActiveTool) {
  const std::vector<Shown> places = placesOf(testing::afterTitle("6"), EditorMode::Tools);
  // The 6 pressed while drawing adds no second place.
  ASSERT_EQ(places.size(), 1U);
  EXPECT_EQ(places[0].says, "Pen");
  EXPECT_NE(places[0].keys.find("undo"), std::string::npos);
}

// The pen and the active tool, which nothing on the emulated screen shows, are told to the host
// (the window's title, the page's legend) whenever they change, and stand on the key card.
TEST(Places, ThePenAndTheToolAreToldAsTheyChange) {
  struct Case {
    const char* keys;  // after the title
    EditorMode mode;
    std::vector<std::string> told;
  };
  // In the third case six steps from slot 1 reach slot 7, the circle. Classic mode tells the pen
  // alone, with no tool name.
  const Case cases[] = {
      {"6 - 6 + 6", EditorMode::Classic, {"pen down", "pen up", "pen down"}},
      {"6 6", EditorMode::Classic, {"pen down"}},
      {"- <F1> 6*6 5", EditorMode::Tools, {"pen down, pencil", "pen up, pencil", "pen up, circle"}},
      {"<F1> 6 5 <F1> 5 <Esc>",
       EditorMode::Tools,
       {"pen down, pencil", "pen down, brush 2", "pen down, brush 3"}},
      {"<F1> 6*2 5 <Esc>",
       EditorMode::Tools,
       {"pen down, pencil", "pen down, letters", "pen down, pencil"}},
  };
  for (const Case& c : cases) {
    testing::ScriptedRun run(testing::afterTitle(c.keys));
    run.editor->mode = c.mode;
    std::vector<std::string> told;
    run.host->onPen = [&](std::string_view pen) {
      // Repeats in a row are dropped, so the test pins the order of changes and not how often the
      // host is called.
      if (told.empty() || told.back() != pen) told.emplace_back(pen);
    };
    run.run();
    EXPECT_EQ(told, c.told) << c.keys;
  }
  testing::ScriptedRun card(testing::afterTitle("- <F2>"));
  card.editor->mode = EditorMode::Tools;
  bool shown = false;
  card.host->onPresent = [&] {
    // `shown` stays true once any presented frame has the line, in whichever of rows 4 to 22 it
    // stands.
    for (int row = 4; row < 23; ++row) {
      shown = shown || testing::showsText(card.memory(), row, 2, "Now: pen up, pencil");
    }
  };
  card.run();
  EXPECT_TRUE(shown) << "the key card tells the pen";
}

}  // namespace
}  // namespace celwheel
