#pragma once
// Draws what the display shows into a window's 32-bit pixels, in the layout's rectangle with black
// bars around it: each image pixel a block of whole window pixels, and those blocks scaled
// smoothly (by area) to the rectangle, so a window pixel on the edge of two blocks mixes them and
// every other one is a block's own colour. After the first frame only the part of the picture that
// changed is drawn again, so a frame of playback touches a few hundred rows, not the window.
#include <cstdint>
#include <vector>

#include "machine/display.h"
#include "machine/picture_layout.h"

namespace celwheel {

// Where red, green and blue sit in a 32-bit window pixel, and the bits always set (alpha).
struct PixelFormat32 {
  int redShift = 16;
  int greenShift = 8;
  int blueShift = 0;
  std::uint32_t alwaysSet = 0;
};

struct WindowArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
};

class PictureScaler {
 public:
  // A window of this many pixels; the next update draws all of it.
  void setWindow(int windowWidth, int windowHeight, PixelFormat32 format,
                 PixelShape shape = PixelShape::Classic);
  // The next update draws everything again, as when the window's pixels were lost.
  void forgetShown() { shown_.width = 0; }
  // Draws `image` into `pixels` (rows `pitchPixels` apart): everything after setWindow, forgetShown
  // or a change of image size, otherwise what differs from the image drawn last. Returns the window
  // area that changed.
  WindowArea update(const RgbImage& image, std::uint32_t* pixels, int pitchPixels);

  [[nodiscard]] const PictureLayout& layout() const { return layout_; }

 private:
  void mapImage(int imageWidth, int imageHeight);
  void drawBox(const RgbImage& image, int x1, int y1, int x2, int y2, std::uint32_t* pixels,
               int pitchPixels);
  [[nodiscard]] std::uint32_t pixelFor(Rgb colour) const;

  int windowWidth_ = 0;
  int windowHeight_ = 0;
  PixelFormat32 format_;
  PixelShape shape_ = PixelShape::Classic;
  PictureLayout layout_;
  // For each window column (or row) of the picture, the two image pixels it mixes and the second
  // one's weight out of kWhole; for each image pixel, the first window column (row) showing it and
  // the one after the last.
  struct Taps {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<int> weight;
    std::vector<int> firstShowing;
    std::vector<int> endShowing;
    void map(int windowSize, int imageSize);
  };
  static constexpr int kWhole = 256;
  void scaleRow(const RgbImage& image, int imageY, int column1, int column2,
                std::vector<Rgb>& out) const;

  Taps columns_;
  Taps rows_;
  // Image rows scaled across, the last two made, by the image row they show.
  std::vector<Rgb> scaledRows_[2];
  int scaledFor_[2] = {-1, -1};
  std::vector<std::uint32_t> rowPixels_;  // one window row of the picture
  RgbImage shown_;
};

}  // namespace celwheel
