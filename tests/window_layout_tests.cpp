/*
 * Checks where the picture lies in a window and how large a new window should be. layoutPicture is
 * tested twice, with exact results for chosen sizes and with general rules over a wide grid of
 * sizes, so a change in rounding shows in the first and a lost proportion in the second.
 * defaultWindowSize has its own table, which includes a desktop of unknown size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "hosts/window/window_layout.h"
#include "machine/picture_layout.h"

namespace celwheel {
namespace {

TEST(WindowLayout, ThePictureTakesTheLargestRectangleOfItsShapeCentredInTheWindow) {
  struct Case {
    int windowWidth, windowHeight;
    PixelShape shape;
    PictureLayout expected;  // x, y, width, height, block width, block height
  };
  constexpr PixelShape kClassic = PixelShape::Classic;
  constexpr PixelShape kSquare = PixelShape::Square;
  // For 1920x1080 Classic the height is the limit: 1080 * 4 / 3 = 1440 wide, and (1920 - 1440) / 2
  // = 240 is left on each side. Blocks are whole numbers rounded down, 1440 / 320 = 4 and 1080 /
  // 200 = 5, so they may not fill the rectangle. An empty or negative window gives a picture of no
  // size.
  const Case cases[] = {
      {1600, 1200, kClassic, {0, 0, 1600, 1200, 5, 6}},  // the blocks are the true 5x6
      {1603, 1205, kClassic, {1, 2, 1600, 1200, 5, 6}},  // near enough: blocks as they are
      {1920, 1080, kClassic, {240, 0, 1440, 1080, 4, 5}},
      {1280, 800, kClassic, {107, 0, 1066, 800, 3, 4}},
      {1280, 1024, kClassic, {0, 32, 1280, 960, 4, 4}},
      {2560, 1440, kClassic, {320, 0, 1920, 1440, 6, 7}},
      {4000, 400, kClassic, {1733, 0, 533, 400, 1, 2}},  // very wide and low
      {320, 240, kClassic, {0, 0, 320, 240, 1, 1}},
      {1280, 800, kSquare, {0, 0, 1280, 800, 4, 4}},
      {1283, 802, kSquare, {1, 1, 1280, 800, 4, 4}},
      {1920, 1080, kSquare, {96, 0, 1728, 1080, 5, 5}},
      {1280, 1024, kSquare, {0, 112, 1280, 800, 4, 4}},
      // Smaller than one block: shrunk, the shape kept.
      {320, 200, kClassic, {27, 0, 266, 200, 0, 0}},
      {300, 200, kSquare, {0, 6, 300, 188, 0, 0}},
      {319, 1000, kClassic, {0, 380, 319, 239, 0, 0}},
      {1000, 100, kClassic, {433, 0, 133, 100, 0, 0}},
      {0, 0, kClassic, {0, 0, 0, 0, 0, 0}},
      {-5, 10, kClassic, {0, 5, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layoutPicture(c.windowWidth, c.windowHeight, c.shape), c.expected)
        << c.windowWidth << "x" << c.windowHeight << (c.shape == kSquare ? " square" : "");
  }
}

// At every size the whole screen keeps its shape to within the rounding of a pixel and the
// snapping to whole blocks, fills the area one way, and its blocks fit inside it.
TEST(WindowLayout, TheShapeIsTheSameAtEverySize) {
  for (const PixelShape shape : {PixelShape::Classic, PixelShape::Square}) {
    const double aspect = shape == PixelShape::Classic ? 4.0 / 3.0 : 8.0 / 5.0;
    // The steps of 7 and 13 give many different remainders against the block size. That makes over
    // 53,000 sizes for each shape, so the checks are ASSERTs, which stop at the first failure.
    for (int width = 320; width <= 3000; width += 7) {
      for (int height = 200; height <= 2000; height += 13) {
        const PictureLayout layout = layoutPicture(width, height, shape);
        const std::string context = std::to_string(width) + "x" + std::to_string(height);
        ASSERT_GE(layout.x, 0) << context;
        ASSERT_GE(layout.y, 0) << context;
        ASSERT_LE(layout.x + layout.width, width) << context;
        ASSERT_LE(layout.y + layout.height, height) << context;
        const double shown = static_cast<double>(layout.width) / layout.height;
        ASSERT_NEAR(shown / aspect, 1.0, 0.021) << context;
        // The widest picture the window allows: for 1920x1080 Classic, min(1920, 1440) = 1440.
        // Snapping to whole blocks may cost one percent of that and a pixel more.
        const double fullest = std::min<double>(width, height * aspect);
        ASSERT_GE(layout.width, 0.99 * fullest - 1) << context;
        ASSERT_LE(layout.blockWidth * kPictureWidth, layout.width) << context;
        ASSERT_LE(layout.blockHeight * kPictureHeight, layout.height) << context;
      }
    }
  }
}

TEST(WindowLayout, DefaultWindowIsTheLargestWholeMultipleThatFitsTheDesktop) {
  struct Case {
    int usableWidth, usableHeight;
    PixelShape shape;
    int width, height;
  };
  // Sizes are multiples of 320x240 for Classic and 320x200 for Square. Some room stays free:
  // 960x720 would go into 1366x738, yet 640x480 is expected, and 1600x1000 into 1920x1050, yet
  // 1280x800 is expected. With the desktop unknown the multiple is three.
  const Case cases[] = {
      {0, 0, PixelShape::Classic, 960, 720},  // desktop unknown
      {1920, 1050, PixelShape::Classic, 1280, 960}, {2560, 1400, PixelShape::Classic, 1600, 1200},
      {1366, 738, PixelShape::Classic, 640, 480},   {800, 560, PixelShape::Classic, 640, 480},
      {600, 400, PixelShape::Classic, 320, 240},    {1920, 1050, PixelShape::Square, 1280, 800},
      {0, 0, PixelShape::Square, 960, 600},
  };
  for (const Case& c : cases) {
    const WindowSize size = defaultWindowSize(c.usableWidth, c.usableHeight, c.shape);
    EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
    EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
  }
}

}  // namespace
}  // namespace celwheel
