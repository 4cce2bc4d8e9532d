#pragma once
// Draws what the display shows into a window's 32-bit pixels: scaled with nearest neighbour into
// the layout's rectangle, black bars around it. After the first frame only the part of the picture
// that changed is drawn again, so a frame of playback touches a few hundred rows, not the window.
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
  void setWindow(int windowWidth, int windowHeight, PixelFormat32 format);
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
  PictureLayout layout_;
  // For each window column / row of the picture, its image column / row; and for each image
  // column / row (and one past the end), the first window column / row showing it.
  std::vector<int> imageColumn_;
  std::vector<int> imageRow_;
  std::vector<int> firstColumn_;
  std::vector<int> firstRow_;
  std::vector<std::uint32_t> rowPixels_;  // one image row in window pixels
  RgbImage shown_;
};

}  // namespace celwheel
