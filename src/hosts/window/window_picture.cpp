#include "hosts/window/window_picture.h"

#include <algorithm>
#include <cstring>

namespace celwheel {

void PictureScaler::setWindow(int windowWidth, int windowHeight, PixelFormat32 format) {
  windowWidth_ = std::max(windowWidth, 0);
  windowHeight_ = std::max(windowHeight, 0);
  format_ = format;
  layout_ = layoutPicture(windowWidth_, windowHeight_);
  forgetShown();
}

std::uint32_t PictureScaler::pixelFor(Rgb colour) const {
  const std::uint32_t r = (colour >> 16) & 0xFF;
  const std::uint32_t g = (colour >> 8) & 0xFF;
  const std::uint32_t b = colour & 0xFF;
  return (r << format_.redShift) | (g << format_.greenShift) | (b << format_.blueShift) |
         format_.alwaysSet;
}

void PictureScaler::mapImage(int imageWidth, int imageHeight) {
  const auto map = [](int windowSize, int imageSize, std::vector<int>& image,
                      std::vector<int>& first) {
    image.resize(static_cast<std::size_t>(windowSize));
    first.assign(static_cast<std::size_t>(imageSize) + 1, windowSize);
    for (int i = windowSize - 1; i >= 0; --i) {
      // Sampled at the window pixel's centre, so both edges of the image always show.
      const int source = static_cast<int>((2LL * i + 1) * imageSize / (2LL * windowSize));
      image[static_cast<std::size_t>(i)] = source;
      first[static_cast<std::size_t>(source)] = i;
    }
    // Image pixels too narrow to get a window pixel of their own start where the next one does.
    for (int s = imageSize - 1; s >= 0; --s) {
      first[static_cast<std::size_t>(s)] =
          std::min(first[static_cast<std::size_t>(s)], first[static_cast<std::size_t>(s) + 1]);
    }
  };
  map(layout_.width, imageWidth, imageColumn_, firstColumn_);
  map(layout_.height, imageHeight, imageRow_, firstRow_);
}

void PictureScaler::drawBox(const RgbImage& image, int x1, int y1, int x2, int y2,
                            std::uint32_t* pixels, int pitchPixels) {
  const int column1 = firstColumn_[static_cast<std::size_t>(x1)];
  const int column2 = firstColumn_[static_cast<std::size_t>(x2) + 1];
  const int row1 = firstRow_[static_cast<std::size_t>(y1)];
  const int row2 = firstRow_[static_cast<std::size_t>(y2) + 1];
  const std::size_t count = static_cast<std::size_t>(column2 - column1);
  if (count == 0) return;
  rowPixels_.resize(static_cast<std::size_t>(layout_.width));
  int madeFor = -1;
  for (int row = row1; row < row2; ++row) {
    const int imageY = imageRow_[static_cast<std::size_t>(row)];
    if (imageY != madeFor) {
      const Rgb* source = image.pixels.data() +
                          static_cast<std::size_t>(imageY) * static_cast<std::size_t>(image.width);
      for (int column = column1; column < column2; ++column) {
        rowPixels_[static_cast<std::size_t>(column)] =
            pixelFor(source[imageColumn_[static_cast<std::size_t>(column)]]);
      }
      madeFor = imageY;
    }
    std::uint32_t* target =
        pixels + static_cast<std::ptrdiff_t>(layout_.y + row) * pitchPixels + layout_.x + column1;
    std::memcpy(target, rowPixels_.data() + column1, count * sizeof(std::uint32_t));
  }
}

WindowArea PictureScaler::update(const RgbImage& image, std::uint32_t* pixels, int pitchPixels) {
  if (windowWidth_ == 0 || windowHeight_ == 0 || image.width <= 0 || image.height <= 0) return {};
  const bool whole = shown_.width != image.width || shown_.height != image.height;
  if (whole) {
    const std::uint32_t black = pixelFor(0);
    for (int y = 0; y < windowHeight_; ++y) {
      std::fill_n(pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels, windowWidth_, black);
    }
    mapImage(image.width, image.height);
    drawBox(image, 0, 0, image.width - 1, image.height - 1, pixels, pitchPixels);
    shown_ = image;
    return {0, 0, windowWidth_, windowHeight_};
  }

  // The bounding box of what changed since the last image.
  int x1 = image.width;
  int x2 = -1;
  int y1 = image.height;
  int y2 = -1;
  const std::size_t width = static_cast<std::size_t>(image.width);
  for (int y = 0; y < image.height; ++y) {
    const Rgb* now = image.pixels.data() + static_cast<std::size_t>(y) * width;
    const Rgb* before = shown_.pixels.data() + static_cast<std::size_t>(y) * width;
    if (std::memcmp(now, before, width * sizeof(Rgb)) == 0) continue;
    int left = 0;
    while (now[left] == before[left]) ++left;
    int right = image.width - 1;
    while (now[right] == before[right]) --right;
    x1 = std::min(x1, left);
    x2 = std::max(x2, right);
    y1 = std::min(y1, y);
    y2 = y;
  }
  if (y2 < 0) return {};
  drawBox(image, x1, y1, x2, y2, pixels, pitchPixels);
  for (int y = y1; y <= y2; ++y) {
    std::memcpy(shown_.pixels.data() + static_cast<std::size_t>(y) * width + x1,
                image.pixels.data() + static_cast<std::size_t>(y) * width + x1,
                static_cast<std::size_t>(x2 - x1 + 1) * sizeof(Rgb));
  }
  const int column1 = firstColumn_[static_cast<std::size_t>(x1)];
  const int column2 = firstColumn_[static_cast<std::size_t>(x2) + 1];
  const int row1 = firstRow_[static_cast<std::size_t>(y1)];
  const int row2 = firstRow_[static_cast<std::size_t>(y2) + 1];
  return {layout_.x + column1, layout_.y + row1, column2 - column1, row2 - row1};
}

}  // namespace celwheel
