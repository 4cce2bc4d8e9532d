#include <gtest/gtest.h>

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
  Window window(1700, 1300);  // 5x6 blocks at (50,50)
  scaler.setWindow(window.width, window.height, {});
  RgbImage image = blankImage(320);
  image.pixels[1] = kRed;  // pixel (1,0)
  const WindowArea area = scaler.update(image, window.pixels.data(), window.width);
  EXPECT_EQ(area.width, 1700);
  EXPECT_EQ(area.height, 1300);
  struct Case {
    int x, y;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {0, 0, 0},       {49, 50, 0},     {50, 49, 0},         {1650, 1249, 0},  // bars
      {50, 50, kBlue}, {54, 55, kBlue}, {55, 50, kRed},      {59, 55, kRed},
      {60, 50, kBlue}, {55, 56, kBlue}, {1649, 1249, kBlue},
  };
  for (const Case& c : cases) EXPECT_EQ(window.at(c.x, c.y), c.expected) << c.x << "," << c.y;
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

TEST(WindowPicture, EightyColumnsAndSmallWindowsCoverThePictureRectangle) {
  struct Case {
    int imageWidth;
    int windowWidth, windowHeight;
    bool cornerShows;  // an image shrunk to less than half loses columns, maybe the last one
  };
  const Case cases[] = {
      {640, 1600, 1200, true},  // 2.5 window pixels per image pixel
      {640, 1280, 1000, true},
      {320, 300, 200, true},  // smaller than the picture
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
  // Half-width pixels: at 4x5 blocks each of the 640 image pixels is 2 window pixels wide.
  PictureScaler scaler;
  Window window(1280, 1000);
  scaler.setWindow(window.width, window.height, {});
  RgbImage image = blankImage(640);
  image.pixels[1] = kRed;
  scaler.update(image, window.pixels.data(), window.width);
  EXPECT_EQ(window.at(1, 0), kBlue);
  EXPECT_EQ(window.at(2, 0), kRed);
  EXPECT_EQ(window.at(3, 4), kRed);
  EXPECT_EQ(window.at(4, 0), kBlue);
  EXPECT_EQ(window.at(2, 5), kBlue);
}

}  // namespace
}  // namespace celwheel
