#include <gtest/gtest.h>

#include "hosts/window/window_layout.h"
#include "machine/picture_layout.h"

namespace celwheel {
namespace {

TEST(WindowLayout, BlocksKeepTheShapeOfTheOriginalPixelsCentredInTheWindow) {
  struct Case {
    int windowWidth, windowHeight;
    PictureLayout expected;  // x, y, width, height, block width, block height
  };
  const Case cases[] = {
      {1600, 1200, {0, 0, 1600, 1200, 5, 6}},  // the exact shape
      {1603, 1205, {1, 2, 1600, 1200, 5, 6}},  // odd margins round down
      {1920, 1080, {320, 40, 1280, 1000, 4, 5}},
      {2560, 1440, {320, 20, 1920, 1400, 6, 7}},
      {3840, 2160, {640, 80, 2560, 2000, 8, 10}},  // not 5x6: the biggest close shape wins
      {960, 800, {0, 0, 960, 800, 3, 4}},
      {1000, 720, {20, 60, 960, 600, 3, 3}},   // too short for a close shape: the nearest one
      {4000, 400, {1680, 0, 640, 400, 2, 2}},  // very wide and low
      {700, 1500, {30, 550, 640, 400, 2, 2}},  // narrow and tall
      {320, 200, {0, 0, 320, 200, 1, 1}},
      {639, 399, {159, 99, 320, 200, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layoutPicture(c.windowWidth, c.windowHeight), c.expected)
        << c.windowWidth << "x" << c.windowHeight;
  }
}

TEST(WindowLayout, WindowsSmallerThanThePictureShrinkItAtFourToThree) {
  struct Case {
    int windowWidth, windowHeight;
    PictureLayout expected;
  };
  const Case cases[] = {
      {300, 200, {17, 0, 266, 199, 0, 0}},  {319, 1000, {0, 380, 319, 239, 0, 0}},
      {1000, 100, {433, 0, 133, 99, 0, 0}}, {0, 0, {0, 0, 0, 0, 0, 0}},
      {-5, 10, {0, 5, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layoutPicture(c.windowWidth, c.windowHeight), c.expected)
        << c.windowWidth << "x" << c.windowHeight;
  }
}

TEST(WindowLayout, DefaultWindowIsTheBiggestGoodPictureThatFitsTheDesktop) {
  struct Case {
    int usableWidth, usableHeight;
    int width, height;
  };
  const Case cases[] = {
      {0, 0, 960, 800},        // desktop unknown
      {1920, 1050, 960, 800},  // 4x5 would leave no room for the window frame
      {1920, 1200, 1280, 1000}, {2560, 1400, 1600, 1200}, {1366, 738, 960, 600},
      {800, 560, 640, 400},     {600, 400, 320, 200},
  };
  for (const Case& c : cases) {
    const WindowSize size = defaultWindowSize(c.usableWidth, c.usableHeight);
    EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
    EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
  }
}

}  // namespace
}  // namespace celwheel
