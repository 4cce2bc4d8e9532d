#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/number_prompt.h"
#include "editor/work_screen.h"
#include "machine/font.h"
#include "machine/graphics_text.h"
#include "session/editor_loop.h"
#include "support/screen_checks.h"
#include "support/scripted_run.h"
#include "support/toolbar_keys.h"

namespace celwheel {
namespace {

using testing::ScriptedRun;

using testing::afterTitle;
using testing::kPlaybackSlot;
using testing::toolbarAt;

// From the drawing loop at start-up: the toolbar opened, its pointer stepped back from slot 1 to
// slot 19.
const std::string kToolbarOn19 = toolbarAt(kPlaybackSlot);
std::string playbackKeys(const std::string& keys) {
  return afterTitle(kToolbarOn19 + "5 " + keys);
}

std::string repeated(const char* key, int times) {
  return std::string(key) + "*" + std::to_string(times) + " ";
}

// The text in `length` cells from (row, column), read back through the font; '?' for a cell that
// holds no glyph.
std::string textAt(const GraphicsMemory& memory, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    const int left = (column - 1 + i) * 8;
    const int top = (row - 1) * 8;
    char found = '?';
    for (int c = 32; c < 127 && found == '?'; ++c) {
      const Glyph& glyph = kFontCp437[static_cast<std::size_t>(c)];
      bool same = true;
      for (int y = 0; y < 8 && same; ++y) {
        for (int x = 0; x < 8 && same; ++x) {
          const bool set = ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
          same = memory.pixel(left + x, top + y) == (set ? 3 : 0);
        }
      }
      if (same) found = static_cast<char>(c);
    }
    text += found;
  }
  return text;
}

// A box drawn over `under`: its border in `border`, its inside colour 0 outside the text rows, and
// every pixel outside it as it was.
void expectBoxOver(const GraphicsMemory& under, const GraphicsMemory& shown, Rect inside,
                   int border, int firstTextRow, int lastTextRow, const std::string& context) {
  const Rect outline = withBorder(inside);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool onOutline = outline.contains({x, y}) && !inside.contains({x, y});
      const bool inText = y >= (firstTextRow - 1) * 8 && y < lastTextRow * 8;
      if (onOutline) {
        ASSERT_EQ(shown.pixel(x, y), border) << context << ": border at " << x << "," << y;
      } else if (inside.contains({x, y})) {
        if (!inText) {
          ASSERT_EQ(shown.pixel(x, y), 0) << context << ": inside at " << x << "," << y;
        }
      } else {
        ASSERT_EQ(shown.pixel(x, y), under.pixel(x, y))
            << context << ": outside at " << x << "," << y;
      }
    }
  }
}

TEST(NumberPrompt, ValueTextIsABlankAndTheDigitsCutToTheWidth) {
  struct Case {
    int value, width;
    const char* text;
  };
  const Case cases[] = {{1, 3, " 1"},       {14, 3, " 14"},   {0, 5, " 0"},
                        {5000, 5, " 5000"}, {5000, 3, " 50"}, {123, 2, " 1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(promptValueText(c.value, c.width), c.text) << c.value << " width " << c.width;
  }
}

TEST(NumberPrompt, KeysStepAndWrapOnlyOnWholeKeyStrings) {
  struct Case {
    int value;
    KeyString key;
    int next;
  };
  const Case cases[] = {
      {1, "2", 2},
      {1, "6", 2},
      {3, "4", 2},
      {3, "8", 2},
      {1, "4", 14},
      {14, "6", 1},
      {14, "2", 1},
      {1, "8", 14},
      {7, "5", 7},
      {7, escKey(), 7},
      {7, functionKey(1), 7},
      {7, scanKey(kScanRight), 7},
      {7, "a", 7},
      {7, "66", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(promptValueAfterKey(c.value, c.key, 1, 14), c.next) << c.value << " key " << c.key;
  }
  EXPECT_EQ(promptValueAfterKey(0, "4", 0, 5000), 5000);
  EXPECT_EQ(promptValueAfterKey(5000, "6", 0, 5000), 0);
}

// The four prompts as they first appear, each over the toolbar screen it opened on.
TEST(PlaybackPrompts, BoxesTextsAndFirstValues) {
  struct Case {
    const char* keys;  // after the command started
    const char* label;
    Rect inside;
    int valueColumn;
    const char* value;  // the value cells, blanks included
  };
  const Case cases[] = {
      {"", "Starting Panel:", {110, 46, 257, 56}, 30, " 1 "},
      {"5", "Ending Panel:", {110, 46, 241, 56}, 28, " 1 "},
      {"5 6 5", "Times to Repeat:", {110, 46, 281, 56}, 31, " 0   "},
      {"5 6 5 5", "Speed to Animate:", {110, 46, 289, 56}, 32, " 0   "},
  };
  ScriptedRun toolbar(afterTitle(kToolbarOn19));
  toolbar.run();
  for (const Case& c : cases) {
    ScriptedRun run(playbackKeys(c.keys));
    run.run();
    const std::string label = c.label;
    EXPECT_EQ(textAt(run.memory(), 7, 15, static_cast<int>(label.size())), label) << c.label;
    EXPECT_EQ(c.valueColumn, 15 + static_cast<int>(label.size())) << c.label;
    EXPECT_EQ(textAt(run.memory(), 7, c.valueColumn, static_cast<int>(std::string(c.value).size())),
              c.value)
        << c.label;
    expectBoxOver(toolbar.memory(), run.memory(), c.inside, 3, 7, 7, c.label);
  }
}

TEST(PlaybackPrompts, StepWrapEraseAndIgnoreOtherKeys) {
  enum class Field { Start, End, Repeat, Delay };
  struct Case {
    const char* keys;  // after the command started; the run ends in the prompt
    Field field;
    int value;
    int column;
    const char* shown;
  };
  const Case cases[] = {
      {"4", Field::Start, 14, 30, " 14"},
      {"8", Field::Start, 14, 30, " 14"},
      {"4 6", Field::Start, 1, 30, " 1 "},
      {"4 2", Field::Start, 1, 30, " 1 "},
      {"6 6 x <F1> <Up> <Right> 0 + ab", Field::Start, 3, 30, " 3 "},
      {"5 4", Field::End, 14, 28, " 14"},
      {"5 8 6", Field::End, 1, 28, " 1 "},
      {"5 6 5 4", Field::Repeat, 5000, 31, " 5000"},
      {"5 6 5 8 2", Field::Repeat, 0, 31, " 0   "},
      {"5 6 5 4 4", Field::Repeat, 4999, 31, " 4999"},
      {"5 6 5 5 4", Field::Delay, 5000, 32, " 5000"},
      {"5 6 5 5 8 6", Field::Delay, 0, 32, " 0   "},
      {"5 6 5 5 6*12 <F1> a", Field::Delay, 12, 32, " 12  "},
  };
  for (const Case& c : cases) {
    ScriptedRun run(playbackKeys(c.keys));
    run.run();
    const EditorState& s = run.state();
    const int value = c.field == Field::Start    ? s.startPanel
                      : c.field == Field::End    ? s.endPanel
                      : c.field == Field::Repeat ? s.repeatCount
                                                 : s.frameDelay;
    EXPECT_EQ(value, c.value) << c.keys;
    EXPECT_EQ(textAt(run.memory(), 7, c.column, static_cast<int>(std::string(c.shown).size())),
              c.shown)
        << c.keys;
  }
}

// Esc in any prompt: back to the toolbar, screen byte for byte as it was, accepted values kept.
TEST(PlaybackPrompts, CancelKeepsAcceptedValuesAndLeavesTheToolbarUntouched) {
  struct Case {
    const char* keys;
    int start, end, repeat, delay;
  };
  const Case cases[] = {
      {"6 6 <Esc>", 1, 1, 0, 0},
      {"6 6 5 6 <Esc>", 3, 1, 0, 0},
      {"6 6 5 6*3 5 6 6 <Esc>", 3, 4, 0, 0},
      {"6 6 5 6*3 5 6 6 5 6 <Esc>", 3, 4, 2, 0},
      // After a range error the reopened prompts start from the values of the failed attempt.
      {"6 6 5 6 5 6 <Esc>", 3, 2, 0, 0},
      {"6 6 5 6 5 5 6 6 <Esc>", 3, 2, 0, 0},
      // The next use opens with the kept values.
      {"6 6 5 6 <Esc> 5 5 6 6 5 6 <Esc>", 3, 3, 0, 0},
  };
  ScriptedRun toolbar(afterTitle(kToolbarOn19));
  toolbar.run();
  for (const Case& c : cases) {
    ScriptedRun run(playbackKeys(c.keys));
    run.run();
    const EditorState& s = run.state();
    EXPECT_EQ(s.startPanel, c.start) << c.keys;
    EXPECT_EQ(s.endPanel, c.end) << c.keys;
    EXPECT_EQ(s.repeatCount, c.repeat) << c.keys;
    EXPECT_EQ(s.frameDelay, c.delay) << c.keys;
    EXPECT_EQ(s.toolbarSlot, 19) << c.keys;
    EXPECT_FALSE(run.keyboard.trapOn()) << c.keys << ": the toolbar is still open";
    EXPECT_EQ(run.memory().bytes(), toolbar.memory().bytes())
        << c.keys << "\n"
        << testing::describeDifferences(toolbar.memory(), run.memory());
  }
}

TEST(PanelRange, EndNotAfterStartShowsTheErrorBoxThenTheStartingPrompt) {
  struct Case {
    const char* keys;
    int start, end;
    const char* shownStart;
  };
  // First use (1 and 1), equal panels, and a start of 14 that no end can follow.
  const Case cases[] = {{"5 5", 1, 1, " 1 "},
                        {"6 6 5 6 6 5", 3, 3, " 3 "},
                        {"4 5 5", 14, 1, " 14"},
                        {"4 5 4 5", 14, 14, " 14"}};
  ScriptedRun toolbar(afterTitle(kToolbarOn19));
  toolbar.run();
  for (const Case& c : cases) {
    ScriptedRun run(playbackKeys(c.keys));
    std::vector<std::int64_t> delays;
    GraphicsMemory duringDelay;
    run.host->onDelay = [&](std::int64_t steps) {
      if (delays.empty()) duringDelay = run.memory();
      delays.push_back(steps);
    };
    run.run();
    ASSERT_EQ(delays, std::vector<std::int64_t>{2000}) << c.keys;
    EXPECT_EQ(textAt(duringDelay, 7, 6, 28), "Ending Panel Must Be Greater") << c.keys;
    EXPECT_EQ(textAt(duringDelay, 8, 11, 19), "Than Starting Panel") << c.keys;
    expectBoxOver(toolbar.memory(), duringDelay, {38, 46, 265, 64}, 2, 7, 8, c.keys);
    // The box is gone and the starting panel prompt is open again with the chosen start.
    EXPECT_EQ(textAt(run.memory(), 7, 15, 15), "Starting Panel:") << c.keys;
    EXPECT_EQ(textAt(run.memory(), 7, 30, 3), c.shownStart) << c.keys;
    EXPECT_EQ(run.state().startPanel, c.start) << c.keys;
    EXPECT_EQ(run.state().endPanel, c.end) << c.keys;
  }
}

TEST(PanelRange, KeyPressedDuringTheErrorBoxReachesTheReopenedPrompt) {
  ScriptedRun run(playbackKeys("5 5"));
  // The host presses "6" while the box waits; the reopened prompt takes it.
  run.host->onDelay = [&](std::int64_t) { run.keyboard.press("6"); };
  run.run();
  EXPECT_EQ(run.state().startPanel, 2);
  EXPECT_EQ(textAt(run.memory(), 7, 30, 3), " 2 ");
}

// Playback runs after a first part of the script has put a marker into every panel: panel k gets
// the first k pixels of a row drawn in the edit cell, so every panel differs from every other.
class PlaybackRun : public ::testing::Test {
 protected:
  static std::string markerKeys() {
    std::string keys;
    for (int panel = 1; panel <= kPanelCount; ++panel) {
      keys += "6 <F1> ";
      if (panel == 1) keys += repeated("6", 10);  // toolbar pointer to DROP
      keys += "5 ";
      if (panel > 1) keys += "6 ";  // the picker opens on the panel used last
      keys += "5 ";
    }
    return keys + "6 ";  // the edit cell's own picture matches no panel
  }

  // Keys that start the command from the drawing loop after the markers and accept the values.
  static std::string commandKeys(int start, int end, int repeat, int delay) {
    return "<F1> " + repeated("6", 8) + "5 " + repeated("6", start - 1) + "5 " +
           repeated("6", end - 1) + "5 " + repeated("6", repeat) + "5 " + repeated("6", delay) +
           "5 ";
  }

  void SetUp() override {
    before = std::make_unique<ScriptedRun>(afterTitle(markerKeys()));
    before->run();
  }

  // Which panel's picture the edit cell shows: 0 for an empty cell, -1 for none.
  int shownPanel(const GraphicsMemory& memory) const {
    const std::vector<int> cell = testing::regionPixels(memory, kEditCellInside);
    if (std::all_of(cell.begin(), cell.end(), [](int p) { return p == 0; })) return 0;
    for (int panel = 1; panel <= kPanelCount; ++panel) {
      const Rect inside = panelInside(before->editor->tables, panel);
      if (testing::regionPixels(before->memory(), inside) == cell) return panel;
    }
    return -1;
  }

  // Runs the script, logging every frame shown ("P<panel>") and every delay ("D<steps>").
  std::string playLog(ScriptedRun& run) {
    std::string log;
    run.host->onPresent = [&] { log += "P" + std::to_string(shownPanel(run.memory())) + " "; };
    run.host->onDelay = [&](std::int64_t steps) { log += "D" + std::to_string(steps) + " "; };
    run.run();
    return log;
  }

  std::unique_ptr<ScriptedRun> before;
};

TEST_F(PlaybackRun, PlaysTheRangeInOrderAndPutsTheScreenBack) {
  struct Case {
    const char* name;
    int start, end, repeat, delay;
    const char* later;  // keys after the speed prompt
    const char* log;
  };
  const Case cases[] = {
      {"worked example", 3, 5, 2, 100, "",
       "P0 D2000 P3 D100 P4 D100 P5 D100 P3 D100 P4 D100 P5 D100 P3 D100 P4 D100 P5 D100 D2000 "},
      {"first use values: one pass, no waits", 1, 2, 0, 0, "", "P0 D2000 P1 P2 D2000 "},
      {"panels under the toolbar play whole", 1, 5, 0, 0, "", "P0 D2000 P1 P2 P3 P4 P5 D2000 "},
      {"two frames a pass", 13, 14, 1, 1, "", "P0 D2000 P13 D1 P14 D1 P13 D1 P14 D1 D2000 "},
      {"Esc ends the first pass", 3, 5, 2, 0, "<Esc>", "P0 D2000 P3 P4 P5 D2000 "},
      {"another key first, then Esc", 3, 5, 2, 0, "x <Esc>", "P0 D2000 P3 P4 P5 P3 P4 P5 D2000 "},
      {"one key taken per pass", 3, 4, 3, 0, "x y <Esc>", "P0 D2000 P3 P4 P3 P4 P3 P4 D2000 "},
      // The last pass's poll takes the key: the cursor does not move afterwards.
      {"a key in the last pass is dropped", 3, 4, 1, 0, "x 6", "P0 D2000 P3 P4 P3 P4 D2000 "},
  };
  for (const Case& c : cases) {
    ScriptedRun run(
        afterTitle(markerKeys() + commandKeys(c.start, c.end, c.repeat, c.delay) + c.later));
    EXPECT_EQ(playLog(run), c.log) << c.name;
    EXPECT_EQ(run.state().repeatCount, c.repeat) << c.name;
    EXPECT_EQ(run.state().frameDelay, c.delay) << c.name;
    EXPECT_TRUE(run.keyboard.trapOn()) << c.name << ": back in the drawing loop";
    // Toolbar closed, edit cell restored, cursor arrow back: the screen is the one before F1.
    EXPECT_EQ(run.memory().bytes(), before->memory().bytes())
        << c.name << "\n"
        << testing::describeDifferences(before->memory(), run.memory());
  }
}

TEST_F(PlaybackRun, LongestSettingsPlayEveryPass) {
  ScriptedRun run(afterTitle(markerKeys() + commandKeys(13, 14, 0, 0) +
                             // the poll after the last pass takes the first key
                             "x <F1> 5 5 5 4 5 4 5"));
  std::int64_t frames = 0;
  std::int64_t steps = 0;
  run.host->onPresent = [&] { ++frames; };
  run.host->onDelay = [&](std::int64_t n) { steps += n; };
  run.run();
  // Second use: the same range, repeat 5000 and delay 5000, both reached by stepping back from 0.
  EXPECT_EQ(run.state().repeatCount, 5000);
  EXPECT_EQ(run.state().frameDelay, 5000);
  const std::int64_t secondUseFrames = 5001 * 2;
  EXPECT_EQ(frames, 2 + 2 + secondUseFrames);
  EXPECT_EQ(steps, 4 * 2000 + secondUseFrames * 5000);
  EXPECT_EQ(run.memory().bytes(), before->memory().bytes());
}

// A host that stops after a given number of presents or delays, as a closed window does.
class StoppingHost final : public Host {
 public:
  StoppingHost(Keyboard& keyboard, std::deque<KeyString> keys, int stopAtPresent, int stopAtDelay)
      : keyboard_(keyboard),
        keys_(std::move(keys)),
        stopAtPresent_(stopAtPresent),
        stopAtDelay_(stopAtDelay) {}

  void pumpInput(InputWait wait) override {
    if (!keyboard_.hasKeys() && !keys_.empty()) {
      keyboard_.press(keys_.front());
      keys_.pop_front();
    } else if (wait == InputWait::UntilInput && !keyboard_.hasKeys()) {
      quit_ = true;
    }
  }
  void present() override {
    ++presents;
    if (presents == stopAtPresent_) quit_ = true;
  }
  void delaySteps(std::int64_t) override {
    ++delays;
    if (delays == stopAtDelay_) quit_ = true;
  }
  [[nodiscard]] bool quitRequested() const override { return quit_; }

  int presents = 0;
  int delays = 0;

 private:
  Keyboard& keyboard_;
  std::deque<KeyString> keys_;
  int stopAtPresent_;
  int stopAtDelay_;
  bool quit_ = false;
};

TEST(PlaybackStop, ClosingTheWindowEndsTheLongestPlaybackAtOnce) {
  struct Case {
    const char* name;
    bool zeroDelay;
    int stopAtPresent, stopAtDelay;
    int presents, delays;
  };
  const Case cases[] = {
      {"during the opening pause", false, 0, 1, 1, 1},
      {"during a frame delay", false, 0, 3, 3, 3},
      {"between frames without delay", true, 5, 0, 5, 1},
      {"during the closing pause", true, 0, 2, 1 + 5001 * 2, 2},
  };
  for (const Case& c : cases) {
    // Panels 13 to 14, repeat 5000 and a delay of 5000 (or 0), each reached by stepping back.
    std::deque<KeyString> keys = {charKey(kEnterChar), functionKey(1)};
    for (int i = 0; i < 6; ++i) keys.push_back("4");
    for (const char* k : {"5", "4", "4", "5", "4", "5", "4", "5"}) keys.push_back(k);
    keys.push_back(c.zeroDelay ? "5" : "4");
    if (!c.zeroDelay) keys.push_back("5");
    Display display;
    Keyboard keyboard;
    StoppingHost host(keyboard, keys, c.stopAtPresent, c.stopAtDelay);
    Platform platform(display, keyboard, host);
    Editor editor(platform);
    EXPECT_EQ(runEditor(editor), RunEnd::HostStopped) << c.name;
    EXPECT_EQ(editor.state.repeatCount, 5000) << c.name;
    EXPECT_EQ(editor.state.frameDelay, c.zeroDelay ? 0 : 5000) << c.name;
    EXPECT_EQ(host.presents, c.presents) << c.name;
    EXPECT_EQ(host.delays, c.delays) << c.name;
  }
}

}  // namespace
}  // namespace celwheel
