// Copy, move and mirror a region of the edit cell: each stamp is what the platform's block capture
// and put make of the same corners, clipped to the cell, and the preview leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "layout/screen_layout.h"
#include "support/screen_checks.h"
#include "support/tool_session.h"

namespace celwheel {
namespace {

using testing::describeDifferences;
using testing::drawnInCell;
using testing::pictureOf;
using testing::runTools;
using testing::ToolKeys;

// A picture that shows which way round a region lands: a box, a line from its corner and a blot.
ToolKeys withFigure() {
  // The sloping line keeps the figure from being its own mirror image, so a region put back the
  // wrong way round differs from the expected picture.
  ToolKeys keys;
  keys.colour(1).choose(testing::kBoxSlot).fix({135, 75}).fix({160, 95});
  keys.colour(2).choose(testing::kLineSlot).fix({135, 75}).fix({158, 84});
  keys.colour(3).choose(testing::kFillSlot).fix({150, 90});
  return keys;
}

// Sorts the corners so that x1 <= x2 and y1 <= y2 whichever was marked first: (162,97) then
// (133,73) gives {133, 73, 162, 97}.
Rect between(Point a, Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The corners are kept in the order they are fixed, because the second one is also the point by
// which the cursor holds the block.
struct StampCase {
  const char* name;
  int slot;
  Point corner1, corner2;
  std::vector<Point> stamps;  // where the cursor stands at each "5"
};

// Each case plays the figure alone and then the figure followed by the tool. The expected picture
// is built from the first run with capture and put, and must equal the second run byte for byte.
TEST(RegionTools, StampsAreTheCapturedBlockPutWhereTheCursorHoldsIt) {
  const StampCase cases[] = {
      {"copy", testing::kCopySlot, {133, 73}, {162, 97}, {{180, 110}}},
      {"copy, corners the other way, twice",
       testing::kCopySlot,
       {162, 97},
       {133, 73},
       {{150, 100}, {170, 125}}},
      {"copy past the cell's edge", testing::kCopySlot, {133, 73}, {162, 97}, {{189, 129}}},
      {"move", testing::kMoveSlot, {133, 73}, {162, 97}, {{175, 105}}},
      {"move overlapping its old place, then again",
       testing::kMoveSlot,
       {133, 73},
       {162, 97},
       {{150, 100}, {185, 128}}},
      {"the whole cell moved past its edge",
       testing::kMoveSlot,
       {131, 71},
       {189, 129},
       {{150, 110}}},
  };
  for (const StampCase& c : cases) {
    const ToolKeys base = withFigure();
    const auto before = runTools(base.text());
    ToolKeys keys = base;
    keys.choose(c.slot).fix(c.corner1).fix(c.corner2);
    for (const Point p : c.stamps) keys.fix(p);
    keys.keys("<Esc>");  // lets go: the held region's preview goes
    const auto run = runTools(keys.text());

    const Rect region = between(c.corner1, c.corner2);
    // Where the second corner lies inside the region. For (133,73) then (162,97) it is (29,24), so
    // a stamp at (180,110) has its top left at (151,86). With the corners swapped it is (0,0) and
    // the block hangs from the cursor by its top left.
    const Point grip{c.corner2.x - region.x1, c.corner2.y - region.y1};
    // The clipping matters for the whole cell: its grip is (58,58), so a stamp at (150,110) starts
    // at (92,52), left of and above the cell's corner at (131,71).
    const GraphicsMemory expected = drawnInCell(pictureOf(*before), [&](Graphics& g) {
      // The block is captured before a move paints over its old place, and that painting comes
      // before the first stamp, or a stamp overlapping the old place would be wiped. The same
      // block serves every stamp, so a second stamp of a move leaves the first where it was.
      Block taken(kCellSize, kCellSize);
      ASSERT_TRUE(g.capture(region, taken));
      if (c.slot == testing::kMoveSlot) g.framedBox(region, 0, std::nullopt);
      for (const Point p : c.stamps) g.put({p.x - grip.x, p.y - grip.y}, taken, PutAction::Replace);
    });
    const GraphicsMemory got = pictureOf(*run);
    EXPECT_EQ(got.bytes(), expected.bytes()) << c.name << "\n"
                                             << describeDifferences(expected, got);
    // Without this, a tool that did nothing would pass wherever the expected picture happened to
    // equal the starting one.
    EXPECT_NE(got.bytes(), pictureOf(*before).bytes()) << c.name;
  }
}

TEST(RegionTools, MirrorFlipsTheRegionInPlace) {
  struct Case {
    const char* flips;
    bool leftRight, topBottom;
  };
  // 4 and 6 both flip left to right, while 8 and 2 flip top to bottom. Flips add up, so the same
  // one twice gives the region back unchanged.
  const Case cases[] = {{"4", true, false},
                        {"6", true, false},
                        {"8", false, true},
                        {"2 6", true, true},
                        {"4 4", false, false}};
  const Point a{133, 73};
  const Point b{162, 97};
  const ToolKeys base = withFigure();
  const auto before = runTools(base.text());
  for (const Case& c : cases) {
    ToolKeys keys = base;
    keys.choose(testing::kMirrorSlot).fix(a).fix(b).keys(c.flips).keys("5");
    const auto run = runTools(keys.text());
    const Rect r = between(a, b);
    GraphicsMemory expected = pictureOf(*before);
    // Column x takes its pixel from x1 + x2 - x: with 133 and 162, column 133 reads 162 and 147
    // reads 148. The source is the untouched picture, since reading from the one being filled
    // would mirror pixels already replaced.
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x)
        expected.setPixel(x, y,
                          pictureOf(*before).pixel(c.leftRight ? r.x1 + r.x2 - x : x,
                                                   c.topBottom ? r.y1 + r.y2 - y : y));
    const GraphicsMemory got = pictureOf(*run);
    EXPECT_EQ(got.bytes(), expected.bytes()) << c.flips << "\n"
                                             << describeDifferences(expected, got);
    // Putting the mirrored region does not end the tool.
    EXPECT_EQ(run->editor->toolMode.active, ToolKind::MirrorRegion);
  }
}

// While a region is marked, held or being mirrored the preview shows; Esc, the toolbar or
// walking about leave the picture as it was.
TEST(RegionTools, PreviewsLeaveNothingBehind) {
  const ToolKeys base = withFigure();
  const auto before = runTools(base.text());
  struct Case {
    int slot;
    const char* during;  // keys after the two corners
  };
  const Case cases[] = {
      {testing::kCopySlot, "6*20 2*20 9*15"},
      {testing::kMoveSlot, "6*20 2*20 9*15"},
      {testing::kMirrorSlot, "4 8"},
  };
  for (const Case& c : cases) {
    for (const char* leave : {"<Esc>", "<F1> <Esc>"}) {
      // Two stages are tried: marking has one corner fixed and the cursor at the other, and
      // holding fixes that second corner with "5" and goes on with the case's keys. Holding is
      // copied before any leaving keys are added to marking.
      ToolKeys marking = base;
      marking.choose(c.slot).fix({140, 80}).moveTo({170, 110});
      ToolKeys holding = marking;
      holding.keys("5").keys(c.during);
      for (ToolKeys* keys : {&marking, &holding}) {
        // The script is first run without the leaving keys to prove that a preview was on the
        // screen. Otherwise the comparison after leaving would also pass if none had ever been
        // drawn.
        const auto shown = runTools(keys->text());
        EXPECT_NE(pictureOf(*shown).bytes(), pictureOf(*before).bytes())
            << "slot " << c.slot << ": the preview shows";
        keys->keys(leave);
        const auto run = runTools(keys->text());
        const GraphicsMemory got = pictureOf(*run);
        EXPECT_EQ(got.bytes(), pictureOf(*before).bytes())
            << "slot " << c.slot << " then " << leave << "\n"
            << describeDifferences(pictureOf(*before), got);
      }
    }
  }
}

// With a region held, the first Esc drops the region and keeps the copy tool; only the next one
// goes back to the pen. The second run replays the whole script with one more Esc.
TEST(RegionTools, EscLetsGoThenEndsTheTool) {
  ToolKeys keys;
  keys.choose(testing::kCopySlot).fix({140, 80}).fix({150, 90}).keys("<Esc>");
  EXPECT_EQ(runTools(keys.text())->editor->toolMode.active, ToolKind::CopyRegion);
  keys.keys("<Esc>");
  EXPECT_EQ(runTools(keys.text())->editor->toolMode.active, ToolKind::Pen);
}

}  // namespace
}  // namespace celwheel
