// The onion skin: ghosts of the panel picked last (red) and the one before it (blue) over the
// edit cell's colour-0 pixels, drawn by the display alone: the memory, a snapshot's .cwl and a
// saved animation are the same with the ghosts on and off.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "disk_test_support.h"
#include "layout/screen_layout.h"
#include "pictures/png_reading.h"
#include "session/onion_skin.h"
#include "support/program_run.h"
#include "support/temp_directory.h"
#include "support/tool_session.h"

namespace celwheel {
namespace {

using testing::runTools;
using testing::ToolKeys;

// Stroke A dropped into panel 1 and stroke B into panel 2 (the picker moves on after each drop),
// B lifted back so that panel 2 is picked, the cell cleared by fills in colour 0, then a stroke C
// left in the cell: B shows as the red ghost and A as the blue one, except where C covers them.
ToolKeys twoPanels() {
  ToolKeys keys;
  keys.moveTo({170, 110});  // A: the pen plots as it goes
  keys.choose(testing::kDropSlot).keys("5");
  keys.colour(0).choose(testing::kFillSlot).fix({170, 110});
  keys.colour(3).choose(testing::kPencilSlot).moveTo({140, 80});  // B
  keys.choose(testing::kDropSlot).keys("5");
  keys.choose(testing::kLiftSlot).keys("4 5");
  keys.colour(0).choose(testing::kFillSlot).fix({140, 80});
  keys.colour(3).choose(testing::kPencilSlot).moveTo({165, 70});  // C, across both
  return keys;
}

// What the display should show at a pixel of the cell's inside.
Rgb expectedInCell(const testing::ScriptedRun& run, const GraphicsMemory& picture, Point p,
                   bool ghosts) {
  const auto colours = graphicsColours(run.display.background(), run.display.palette());
  const int own = picture.pixel(p.x, p.y);
  if (own != 0 || !ghosts) return colours[static_cast<std::size_t>(own)];
  const int picked = onionSkinPanel(*run.editor);
  const auto inPanel = [&](int panel) {
    const Rect inside = panelInside(run.editor->tables, panel);
    return picture.pixel(inside.x1 + p.x - kEditCellInside.x1,
                         inside.y1 + p.y - kEditCellInside.y1);
  };
  if (inPanel(picked) != 0) return Display::ghostColour(colours[0], kPickedPanelTint);
  if (inPanel(picked == 1 ? kPanelCount : picked - 1) != 0)
    return Display::ghostColour(colours[0], kEarlierPanelTint);
  return colours[0];
}

TEST(OnionSkin, GhostsShowOnlyOnTheDisplay) {
  struct Case {
    const char* after;
    bool ghosts;
  };
  const Case cases[] = {
      {"", false}, {"o", true}, {"O o", false}, {"o <F1>", false}, {"o <F1> <Esc>", true}};
  const auto plain = runTools(twoPanels().text());
  for (const Case& c : cases) {
    const auto run = runTools(ToolKeys(twoPanels()).keys(c.after).text());
    EXPECT_EQ(run->editor->state.pickedPanel, 2);
    if (std::string(c.after).find("<F1>") == std::string::npos) {
      EXPECT_EQ(run->memory().bytes(), plain->memory().bytes()) << c.after;
    }
    RgbImage shown;
    run->display.render(shown);
    const GraphicsMemory& picture = run->memory();
    int red = 0;
    int blue = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const Point p{x, y};
        const auto colours = graphicsColours(run->display.background(), run->display.palette());
        const Rgb expected = kEditCellInside.contains(p)
                                 ? expectedInCell(*run, picture, p, c.ghosts)
                                 : colours[static_cast<std::size_t>(picture.pixel(x, y))];
        const Rgb got =
            shown.pixels[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
        ASSERT_EQ(got, expected) << c.after << " at " << x << "," << y;
        if (got == Display::ghostColour(colours[0], kPickedPanelTint)) ++red;
        if (got == Display::ghostColour(colours[0], kEarlierPanelTint)) ++blue;
      }
    }
    EXPECT_EQ(red > 10, c.ghosts) << c.after;
    EXPECT_EQ(blue > 10, c.ghosts) << c.after;
  }
}

// Frame after frame: after drops into panels 1 and 2 the picker frames panel 3, but the ghosts are
// the two frames just drawn.
TEST(OnionSkin, AfterDropsTheGhostsAreTheFramesJustDropped) {
  ToolKeys keys;
  keys.moveTo({170, 110});
  keys.choose(testing::kDropSlot).keys("5");
  keys.colour(0).choose(testing::kFillSlot).fix({170, 110});
  keys.colour(3).choose(testing::kPencilSlot).moveTo({140, 80});
  keys.choose(testing::kDropSlot).keys("5");
  keys.colour(0).choose(testing::kFillSlot).fix({140, 80});
  const auto run = runTools(keys.keys("o").text());
  EXPECT_EQ(run->editor->state.pickedPanel, 3);
  EXPECT_EQ(onionSkinPanel(*run->editor), 2);
  RgbImage shown;
  run->display.render(shown);
  const auto colours = graphicsColours(run->display.background(), run->display.palette());
  const auto shownAt = [&](Point p) {
    return shown
        .pixels[static_cast<std::size_t>(p.y) * kScreenWidth + static_cast<std::size_t>(p.x)];
  };
  EXPECT_EQ(shownAt({140, 80}), Display::ghostColour(colours[0], kPickedPanelTint));
  EXPECT_EQ(shownAt({170, 110}), Display::ghostColour(colours[0], kEarlierPanelTint));
}

// Undo takes a DROP back whole: the picker starts on the undone panel again and the ghosts follow
// the panel dropped before it; redo, and both move on again. A stroke's undo leaves them be.
TEST(OnionSkin, UndoingADropPutsBackThePanels) {
  constexpr int kOopsSlot = 21;
  ToolKeys twoDrops;
  twoDrops.moveTo({170, 110}).choose(testing::kDropSlot).keys("5");
  twoDrops.moveTo({150, 90}).choose(testing::kDropSlot).keys("5");
  struct Case {
    const char* after;
    int picked;
    int ghost;  // the panel shown in red
  };
  const Case cases[] = {
      {"", 3, 2},
      {"<Ctrl+Z>", 2, 1},               // the second drop
      {"<Ctrl+Z>*2", 2, 1},             // then the stroke before it
      {"<Ctrl+Z>*3", 1, 1},             // then the first drop: none copied yet
      {"<Ctrl+Z>*3 <Ctrl+Y>", 2, 1},    // the first drop again
      {"<Ctrl+Z>*3 <Ctrl+Y>*3", 3, 2},  // both
      {"<Ctrl+Z> 2", 2, 1},             // a new step after the undo
  };
  for (const Case& c : cases) {
    const auto run = runTools(ToolKeys(twoDrops).keys(c.after).text());
    EXPECT_EQ(run->editor->state.pickedPanel, c.picked) << c.after;
    EXPECT_EQ(onionSkinPanel(*run->editor), c.ghost) << c.after;
  }
  const auto oops = runTools(ToolKeys(twoDrops).choose(kOopsSlot).text());
  EXPECT_EQ(oops->editor->state.pickedPanel, 2);
  EXPECT_EQ(onionSkinPanel(*oops->editor), 1);
}

TEST(OnionSkin, TheGhostTintIsAThirdOfTheWayFromTheBackground) {
  EXPECT_EQ(Display::ghostColour(0x000000, 0xFF3030), 0x551010u);
  EXPECT_EQ(Display::ghostColour(0xFFFFFF, 0x0000FF), 0xAAAAFFu);
}

std::vector<std::uint8_t> fileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OnionSkin, SnapshotsAndSavesAreTheSameWithGhostsOnAndOff) {
  testing::InTemporaryDirectory here;
  std::ofstream("cwl-pics.dat") << " 0 \r\n";
  for (const char* ghosts : {"", "o"}) {
    const std::string name = *ghosts == 0 ? "off" : "on";
    ToolKeys keys = twoPanels();
    keys.keys(ghosts).choose(testing::kDiskSlot).keys("5").keys(name).keys("<Enter>");
    std::ofstream(name + ".keys") << testing::afterTitle(keys.text());
    const auto result =
        testing::runBinary("--tools --keys " + name + ".keys --snapshot " + name + "-shot");
    ASSERT_EQ(result.status, 0) << result.output;
  }
  EXPECT_EQ(fileBytes("on-shot.cwl"), fileBytes("off-shot.cwl"));
  const auto savedOn = fileBytes("on.cwl");
  EXPECT_EQ(savedOn, fileBytes("off.cwl"));
  EXPECT_EQ(savedOn.size(), 16391u);

  // The PNG shows what the display shows: both tints where the panels' strokes lie under the
  // cell's colour 0.
  const Result<ArgbPicture> readOn = readPngPicture(fileBytes("on-shot.png"));
  const Result<ArgbPicture> readOff = readPngPicture(fileBytes("off-shot.png"));
  ASSERT_TRUE(readOn) << readOn.problem().text;
  ASSERT_TRUE(readOff) << readOff.problem().text;
  const ArgbPicture& on = *readOn;
  const ArgbPicture& off = *readOff;
  const Rgb background = graphicsColours(0, 1)[0];
  for (const Rgb tint : {kPickedPanelTint, kEarlierPanelTint}) {
    const Rgb ghost = Display::ghostColour(background, tint);
    int shown = 0;
    int shownWithout = 0;
    for (std::size_t i = 0; i < on.pixels.size(); ++i) {
      shown += (on.pixels[i] & 0xFFFFFF) == ghost ? 1 : 0;
      shownWithout += (off.pixels[i] & 0xFFFFFF) == ghost ? 1 : 0;
    }
    EXPECT_GT(shown, 10) << std::hex << tint;
    EXPECT_EQ(shownWithout, 0) << std::hex << tint;
  }
}

}  // namespace
}  // namespace celwheel
