// The help key of tool mode: a card of the keys where the user is, and any key puts the screen
// back exactly. The classic program ignores the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "disk_test_support.h"
#include "support/screen_checks.h"
#include "support/tool_session.h"

namespace celwheel {
namespace {

using testing::runTools;
using testing::showsText;
using testing::ToolKeys;

struct Shown {
  std::unique_ptr<testing::ScriptedRun> run;
  std::optional<GraphicsMemory> card;  // the screen when the card was presented
};

Shown runWatchingTheCard(const std::string& keys, EditorMode mode,
                         const std::function<void(Editor&)>& setUp = {}) {
  Shown shown;
  shown.run = std::make_unique<testing::ScriptedRun>(testing::afterTitle(keys));
  shown.run->editor->setMode(mode);
  if (setUp) setUp(*shown.run->editor);
  shown.run->host->onPresent = [&shown] { shown.card = shown.run->memory(); };
  shown.run->run();
  shown.run->host->onPresent = nullptr;
  return shown;
}

TEST(KeyCards, TheCardFitsThePlaceAndAnyKeyPutsTheScreenBack) {
  struct Case {
    const char* name;
    ToolKeys before;  // keys up to the help key
    const char* title;
  };
  Case cases[] = {
      {"drawing", ToolKeys().moveTo({170, 110}), "DRAWING"},
      {"a line half drawn", ToolKeys().choose(testing::kLineSlot).fix({140, 80}).moveTo({180, 90}),
       "LINE: TWO POINTS"},
      {"letters", ToolKeys().choose(testing::kLettersSlot).keys("Hi"), "LETTERS"},
      {"a region held",
       ToolKeys().choose(testing::kCopySlot).fix({140, 80}).fix({150, 90}).moveTo({160, 100}),
       "COPY A REGION"},
      {"the toolbar", ToolKeys().keys("<F1> 6 6"), "THE TOOLBAR"},
      // Every box, prompt and chooser has its card, made of the keys its legend names.
      {"the panel picker", ToolKeys().keys("<F1> 6*10 5"), "CHOOSE A PANEL"},
      {"a number prompt", ToolKeys().keys("<F1> 6*18 5 6"), "STARTING PANEL: 2"},
      {"the disk mode box", ToolKeys().keys("<F1> 4*3 5"), "DISK MODE:"},
      {"the name entry", ToolKeys().keys("<F1> 4*3 5 5 wa"), "SAVE AS: WA"},
      {"a confirmation", ToolKeys().keys("<F1> 4*2 5"), "CLEAR SCREEN? YES"},
  };
  for (Case& c : cases) {
    const auto before = runTools(c.before.text());
    // The key that closes the card does nothing else, F1 and a move included.
    for (const char* closing : {"x", "6", "<F1>", "<Esc>"}) {
      ToolKeys keys = c.before;
      keys.keys("<F2>").keys(closing);
      const Shown shown = runWatchingTheCard(keys.text(), EditorMode::Tools);
      ASSERT_TRUE(shown.card.has_value()) << c.name;
      EXPECT_TRUE(showsText(*shown.card, 2, 2, c.title)) << c.name;
      EXPECT_TRUE(showsText(*shown.card, 23, 2, "Any key goes back.")) << c.name;
      // A column of margin on the right as on the left: no line is cut at the screen's edge.
      const std::vector<int> lastColumn = testing::regionPixels(*shown.card, {312, 0, 319, 199});
      EXPECT_TRUE(
          std::all_of(lastColumn.begin(), lastColumn.end(), [](int pixel) { return pixel == 0; }))
          << c.name << ": a line reaches the last column";
      EXPECT_EQ(shown.run->memory().bytes(), before->memory().bytes())
          << c.name << ", closed with " << closing << "\n"
          << testing::describeDifferences(before->memory(), shown.run->memory());
      EXPECT_EQ(shown.run->keyboard.trapOn(), before->keyboard.trapOn()) << c.name;
    }
  }
}

bool cardHasLine(const GraphicsMemory& card, std::string_view line) {
  for (int row = 4; row < 23; ++row) {
    if (showsText(card, row, 2, line)) return true;
  }
  return false;
}

// The keys of the frames and the leaps are on the cards of the tools that take them, as the keys
// in force name them.
TEST(KeyCards, ToolCardsNameTheFrameKeysAndTheLeaps) {
  struct Case {
    const char* name;
    ToolKeys before;
  };
  const Case cases[] = {
      {"drawing", ToolKeys()},
      {"a line", ToolKeys().choose(testing::kLineSlot)},
      {"fill", ToolKeys().choose(testing::kFillSlot)},
      {"a region", ToolKeys().choose(testing::kCopySlot)},
  };
  for (const Case& c : cases) {
    for (const bool rebound : {false, true}) {
      ToolKeys keys = c.before;
      keys.keys("<F2>");
      const Shown shown = runWatchingTheCard(keys.text(), EditorMode::Tools, [&](Editor& editor) {
        if (rebound) {
          EXPECT_TRUE(editor.keys.bind(KeyAction::NextFrame, "M"));
        }
      });
      ASSERT_TRUE(shown.card.has_value()) << c.name;
      EXPECT_TRUE(cardHasLine(*shown.card, rebound ? "M         DROP into the next panel"
                                                   : "N         DROP into the next panel"))
          << c.name << (rebound ? ", N rebound" : "");
      EXPECT_TRUE(cardHasLine(*shown.card, "B         LIFT the panel before")) << c.name;
      EXPECT_TRUE(cardHasLine(*shown.card, "P         play panel 1 to the last")) << c.name;
      EXPECT_TRUE(cardHasLine(*shown.card, "Shift+Up Shift+Down")) << c.name;
      EXPECT_TRUE(cardHasLine(*shown.card, "Shift+Left Shift+Right")) << c.name;
      // The card still ends with the pen: nothing fell off its last row.
      EXPECT_TRUE(cardHasLine(*shown.card, "Now: ")) << c.name;
    }
  }
}

// A box's card lists each key of its legend on a line of its own.
TEST(KeyCards, ABoxsCardListsTheKeysOfItsLegend) {
  const Shown shown = runWatchingTheCard("<F1> 4*2 5 <F2>", EditorMode::Tools);
  ASSERT_TRUE(shown.card.has_value());
  EXPECT_TRUE(showsText(*shown.card, 4, 2, "4 8       Yes"));
  EXPECT_TRUE(showsText(*shown.card, 5, 2, "6 2       No"));
  EXPECT_TRUE(showsText(*shown.card, 6, 2, "5         accept"));
  EXPECT_TRUE(showsText(*shown.card, 7, 2, "Esc       cancel"));
}

TEST(KeyCards, TheClassicProgramIgnoresTheHelpKey) {
  for (const char* keys : {"6 6", "<F1> 6 6"}) {
    testing::ScriptedRun before(testing::afterTitle(keys));
    before.run();
    const Shown shown = runWatchingTheCard(std::string(keys) + " <F2> <F2>", EditorMode::Classic);
    EXPECT_FALSE(shown.card.has_value()) << keys;
    EXPECT_EQ(shown.run->memory().bytes(), before.memory().bytes()) << keys;
  }
}

TEST(KeyCards, ToolModesTitleNamesTheHelpKey) {
  for (const EditorMode mode : {EditorMode::Classic, EditorMode::Tools}) {
    testing::ScriptedRun run("");
    run.editor->setMode(mode);
    run.run();
    std::string last;
    for (int column = 1; column <= 40; ++column)
      last += static_cast<char>(run.display.text().character(23, column));
    const bool namesF2 = last.find("F2 help") != std::string::npos;
    EXPECT_EQ(namesF2, mode == EditorMode::Tools) << last;
    EXPECT_NE(last.find("F1"), std::string::npos) << last;
  }
}

}  // namespace
}  // namespace celwheel
