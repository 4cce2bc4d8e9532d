#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "hosts/window/window_picture.h"

namespace celwheel {
namespace {

constexpr Rgb kRed = 0xAA0000;
constexpr Rgb kBlue = 0x0000AA;
constexpr std::uint32_t kUntouched = 0x12345678;

RgbImage blankImage(int width, Rgb colour = kBlue) {
  return {width, 200, std::vector<Rgb>(static_cast<std::size_t>(width) * 200, colour)};
}

struct Window {
  int width;
  int height;
  std::vector<std::uint32_t> pixels;
  Window(int w, int h)
      : width(w),
        height(h),
        pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), kUntouched) {}
  [[nodiscard]] std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

TEST(WindowPicture, FirstFrameFillsTheWindowWithBarsAndTheScaledPicture) {
  PictureScaler scaler;
  Window window(1800, 1200);  // 5x6 blocks at (100,0)
  scaler.setWindow(window.width, window.height, {});
  RgbImage image = blankImage(320);
  image.pixels[1] = kRed;  // pixel (1,0)
  const WindowArea area = scaler.update(image, window.pixels.data(), window.width);
  EXPECT_EQ(area.width, 1800);
  EXPECT_EQ(area.height, 1200);
  struct Case {
    int x, y;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {0, 0, 0},       {99, 50, 0},     {1700, 1199, 0},     {1799, 0, 0},  // bars
      {100, 0, kBlue}, {104, 5, kBlue}, {105, 0, kRed},      {109, 5, kRed},
      {110, 0, kBlue}, {105, 6, kBlue}, {1699, 1199, kBlue},
  };
  for (const Case& c : cases) EXPECT_EQ(window.at(c.x, c.y), c.expected) << c.x << "," << c.y;
}

// Where whole blocks do not fill the picture's rectangle, the smooth scale mixes two colours only
// in a window pixel on the edge of two blocks: columns of alternating colours stay sharp (never
// two mixed pixels side by side) and even (no column twice as wide as another).
TEST(WindowPicture, TheSmoothScaleMixesOnlyAtTheEdgesOfBlocks) {
  struct Case {
    int windowWidth, windowHeight;
    PixelShape shape;
  };
  const Case cases[] = {{1920, 1080, PixelShape::Classic},
                        {1280, 800, PixelShape::Classic},
                        {1366, 768, PixelShape::Square},
                        {700, 600, PixelShape::Classic}};
  for (const Case& c : cases) {
    const std::string context =
        std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight);
    PictureScaler scaler;
    Window window(c.windowWidth, c.windowHeight);
    scaler.setWindow(window.width, window.height, {}, c.shape);
    RgbImage image = blankImage(320);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; x += 2) {
        image.pixels[static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)] = kRed;
      }
    }
    scaler.update(image, window.pixels.data(), window.width);
    const PictureLayout& layout = scaler.layout();
    ASSERT_GT(layout.blockWidth, 1) << context;
    ASSERT_NE(layout.blockWidth * kPictureWidth, layout.width) << context << ": nothing to smooth";
    std::vector<int> runs;  // widths of the runs of pure colour along a row
    int run = 0;
    bool lastMixed = false;
    for (int x = layout.x; x < layout.x + layout.width; ++x) {
      const std::uint32_t colour = window.at(x, layout.y + layout.height / 2);
      const bool mixed = colour != kRed && colour != kBlue;
      ASSERT_FALSE(mixed && lastMixed) << context << ": two mixed pixels at " << x;
      const bool continues =
          !mixed && x > layout.x && colour == window.at(x - 1, layout.y + layout.height / 2);
      if (!continues && run > 0) {
        runs.push_back(run);
        run = 0;
      }
      if (!mixed) ++run;
      lastMixed = mixed;
    }
    if (run > 0) runs.push_back(run);
    ASSERT_EQ(runs.size(), 320u) << context << ": every column shows";
    const auto [narrowest, widest] = std::minmax_element(runs.begin(), runs.end());
    EXPECT_LE(*widest - *narrowest, 1) << context;
    EXPECT_GE(*narrowest, layout.blockWidth - 1) << context;
  }
}

TEST(WindowPicture, LaterFramesRedrawOnlyWhatChanged) {
  PictureScaler scaler;
  Window window(1600, 1200);
  const PixelFormat32 argb{16, 8, 0, 0xFF000000};
  scaler.setWindow(window.width, window.height, argb);
  RgbImage image = blankImage(320);
  scaler.update(image, window.pixels.data(), window.width);
  EXPECT_EQ(window.at(0, 0), 0xFF0000AA);

  // Scribble over the window, then change two image pixels: only their bounding box is drawn.
  std::fill(window.pixels.begin(), window.pixels.end(), kUntouched);
  image.pixels[10 * 320 + 100] = kRed;
  image.pixels[12 * 320 + 103] = kRed;
  const WindowArea area = scaler.update(image, window.pixels.data(), window.width);
  EXPECT_EQ(area.x, 500);
  EXPECT_EQ(area.y, 60);
  EXPECT_EQ(area.width, 20);
  EXPECT_EQ(area.height, 18);
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const bool inside = x >= 500 && x < 520 && y >= 60 && y < 78;
      std::uint32_t expected = kUntouched;
      if (inside) {
        const bool red = (x / 5 == 100 && y / 6 == 10) || (x / 5 == 103 && y / 6 == 12);
        expected = 0xFF000000 | (red ? kRed : kBlue);
      }
      ASSERT_EQ(window.at(x, y), expected) << x << "," << y;
    }
  }

  // The same image again draws nothing; a window change draws everything.
  EXPECT_TRUE(scaler.update(image, window.pixels.data(), window.width).empty());
  scaler.forgetShown();
  EXPECT_EQ(scaler.update(image, window.pixels.data(), window.width).width, 1600);
  EXPECT_EQ(window.at(0, 0), 0xFF0000AA);
}

// Where the smooth scale mixes neighbours, what a later frame redraws still comes out as a whole
// new drawing would.
TEST(WindowPicture, RedrawingWhatChangedMatchesAWholeDrawingWhenSmoothed) {
  std::mt19937 random(11);
  PictureScaler scaler;
  Window window(1920, 1080);
  scaler.setWindow(window.width, window.height, {});
  RgbImage image = blankImage(320);
  scaler.update(image, window.pixels.data(), window.width);
  for (int frame = 0; frame < 20; ++frame) {
    for (int i = 0; i < 3; ++i) image.pixels[random() % image.pixels.size()] = kRed + frame;
    scaler.update(image, window.pixels.data(), window.width);
    PictureScaler fresh;
    Window whole(1920, 1080);
    fresh.setWindow(whole.width, whole.height, {});
    fresh.update(image, whole.pixels.data(), whole.width);
    ASSERT_EQ(window.pixels, whole.pixels) << "frame " << frame;
  }
}

TEST(WindowPicture, EightyColumnsAndSmallWindowsCoverThePictureRectangle) {
  struct Case {
    int imageWidth;
    int windowWidth, windowHeight;
    bool cornerShows;  // in a shrunk image a window pixel mixes the corner with its neighbour
  };
  const Case cases[] = {
      {640, 1600, 1200, true},  // 2.5 window pixels per image pixel
      {640, 1280, 1000, true},
      {320, 300, 200, false},  // smaller than the picture
      {640, 300, 200, false},
  };
  for (const Case& c : cases) {
    PictureScaler scaler;
    Window window(c.windowWidth, c.windowHeight);
    scaler.setWindow(window.width, window.height, {});
    RgbImage image = blankImage(c.imageWidth, kBlue);
    image.pixels[static_cast<std::size_t>(c.imageWidth) - 1] = kRed;  // top right corner
    scaler.update(image, window.pixels.data(), window.width);
    const PictureLayout& layout = scaler.layout();
    int blue = 0;
    for (int y = 0; y < window.height; ++y) {
      for (int x = 0; x < window.width; ++x) {
        const bool inside = x >= layout.x && x < layout.x + layout.width && y >= layout.y &&
                            y < layout.y + layout.height;
        if (inside) {
          ASSERT_NE(window.at(x, y), kUntouched) << x << "," << y;
        } else {
          ASSERT_EQ(window.at(x, y), 0u) << x << "," << y;
        }
        blue += window.at(x, y) == kBlue ? 1 : 0;
      }
    }
    if (c.cornerShows) {
      EXPECT_EQ(window.at(layout.x + layout.width - 1, layout.y), kRed) << c.windowWidth;
    }
    EXPECT_EQ(window.at(layout.x, layout.y), kBlue) << c.windowWidth;
    EXPECT_GT(blue, 0);
  }
  // Half-width pixels: 1280 across, each of the 640 image pixels is 2 window pixels wide; 800 rows
  // of blocks are smoothed to 960, so image row 0 fills window rows 0 to 3 and row 1 starts at 5.
  PictureScaler scaler;
  Window window(1280, 960);
  scaler.setWindow(window.width, window.height, {});
  RgbImage image = blankImage(640);
  image.pixels[1] = kRed;
  scaler.update(image, window.pixels.data(), window.width);
  EXPECT_EQ(window.at(1, 0), kBlue);
  EXPECT_EQ(window.at(2, 0), kRed);
  EXPECT_EQ(window.at(3, 3), kRed);
  EXPECT_NE(window.at(3, 4), kRed);
  EXPECT_NE(window.at(3, 4), kBlue);
  EXPECT_EQ(window.at(4, 0), kBlue);
  EXPECT_EQ(window.at(2, 5), kBlue);
}

}  // namespace
}  // namespace celwheel
