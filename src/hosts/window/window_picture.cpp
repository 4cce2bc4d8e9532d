#include "hosts/window/window_picture.h"

#include <algorithm>
#include <cstring>

namespace celwheel {

namespace {

// `a` and `b` mixed, `weight` parts of `whole` of b.
Rgb mix(Rgb a, Rgb b, int weight, int whole) {
  if (weight == 0 || a == b) return a;
  Rgb mixed = 0;
  for (const int shift : {16, 8, 0}) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    const int c = (ca * (whole - weight) + cb * weight + whole / 2) / whole;
    mixed |= static_cast<Rgb>(c) << shift;
  }
  return mixed;
}

}  // namespace

void PictureScaler::setWindow(int windowWidth, int windowHeight, PixelFormat32 format,
                              PixelShape shape) {
  windowWidth_ = std::max(windowWidth, 0);
  windowHeight_ = std::max(windowHeight, 0);
  format_ = format;
  shape_ = shape;
  layout_ = layoutPicture(windowWidth_, windowHeight_, shape_);
  forgetShown();
}

std::uint32_t PictureScaler::pixelFor(Rgb colour) const {
  const std::uint32_t r = (colour >> 16) & 0xFF;
  const std::uint32_t g = (colour >> 8) & 0xFF;
  const std::uint32_t b = colour & 0xFF;
  return (r << format_.redShift) | (g << format_.greenShift) | (b << format_.blueShift) |
         format_.alwaysSet;
}

// Each image pixel is at least one whole block of window pixels (the layout's blocks fit), so a
// window pixel covers at most two image pixels: it takes each in the share of it that it covers.
// That is the picture in blocks scaled by area to the rectangle, so each edge between two image
// pixels mixes a single window pixel and every other one is an image pixel's own colour.
void PictureScaler::Taps::map(int windowSize, int imageSize) {
  const auto size = static_cast<std::size_t>(windowSize);
  first.resize(size);
  second.resize(size);
  weight.resize(size);
  const long long window = windowSize;
  for (int i = 0; i < windowSize; ++i) {
    // Window pixel i covers image positions [i, i + 1) * imageSize / windowSize.
    const long long from = i * static_cast<long long>(imageSize);
    const long long to = from + imageSize;
    const auto j = static_cast<std::size_t>(i);
    first[j] = static_cast<int>(from / window);
    second[j] = static_cast<int>((to - 1) / window);
    const long long inSecond = to - second[j] * window;
    weight[j] = first[j] == second[j] ? 0 : static_cast<int>(inSecond * kWhole / imageSize);
  }
  // Taps only move forward, so the window pixels showing an image pixel are one run: from the
  // first whose second tap reaches it to the last whose first tap has not passed it.
  firstShowing.assign(static_cast<std::size_t>(imageSize) + 1, windowSize);
  endShowing.assign(static_cast<std::size_t>(imageSize) + 1, 0);
  for (int i = windowSize - 1; i >= 0; --i) {
    firstShowing[static_cast<std::size_t>(second[static_cast<std::size_t>(i)])] = i;
  }
  for (int i = 0; i < windowSize; ++i) {
    endShowing[static_cast<std::size_t>(first[static_cast<std::size_t>(i)])] = i + 1;
  }
  for (int s = imageSize - 1; s >= 0; --s) {
    const auto k = static_cast<std::size_t>(s);
    firstShowing[k] = std::min(firstShowing[k], firstShowing[k + 1]);
  }
  for (int s = 1; s <= imageSize; ++s) {
    const auto k = static_cast<std::size_t>(s);
    endShowing[k] = std::max(endShowing[k], endShowing[k - 1]);
  }
}

void PictureScaler::mapImage(int imageWidth, int imageHeight) {
  columns_.map(layout_.width, imageWidth);
  rows_.map(layout_.height, imageHeight);
  scaledFor_[0] = scaledFor_[1] = -1;
}

void PictureScaler::scaleRow(const RgbImage& image, int imageY, int column1, int column2,
                             std::vector<Rgb>& out) const {
  out.resize(static_cast<std::size_t>(layout_.width));
  const Rgb* source = image.pixels.data() +
                      static_cast<std::size_t>(imageY) * static_cast<std::size_t>(image.width);
  for (int column = column1; column < column2; ++column) {
    const auto j = static_cast<std::size_t>(column);
    out[j] = mix(source[columns_.first[j]], source[columns_.second[j]], columns_.weight[j], kWhole);
  }
}

void PictureScaler::drawBox(const RgbImage& image, int x1, int y1, int x2, int y2,
                            std::uint32_t* pixels, int pitchPixels) {
  const int column1 = columns_.firstShowing[static_cast<std::size_t>(x1)];
  const int column2 = columns_.endShowing[static_cast<std::size_t>(x2)];
  const int row1 = rows_.firstShowing[static_cast<std::size_t>(y1)];
  const int row2 = rows_.endShowing[static_cast<std::size_t>(y2)];
  if (column2 <= column1) return;
  rowPixels_.resize(static_cast<std::size_t>(layout_.width));
  scaledFor_[0] = scaledFor_[1] = -1;
  // The image row scaled across, made once however many window rows use it.
  const auto scaled = [&](int imageY) -> const std::vector<Rgb>& {
    for (int k = 0; k < 2; ++k) {
      if (scaledFor_[k] == imageY) return scaledRows_[k];
    }
    // Rows go down the picture: the older of the two is the one no longer needed.
    const int k = scaledFor_[0] <= scaledFor_[1] ? 0 : 1;
    scaleRow(image, imageY, column1, column2, scaledRows_[k]);
    scaledFor_[k] = imageY;
    return scaledRows_[k];
  };
  for (int row = row1; row < row2; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const std::vector<Rgb>& upper = scaled(rows_.first[r]);
    const std::vector<Rgb>& lower = scaled(rows_.second[r]);
    const int weight = rows_.weight[r];
    for (int column = column1; column < column2; ++column) {
      const auto j = static_cast<std::size_t>(column);
      rowPixels_[j] = pixelFor(mix(upper[j], lower[j], weight, kWhole));
    }
    std::uint32_t* target =
        pixels + static_cast<std::ptrdiff_t>(layout_.y + row) * pitchPixels + layout_.x + column1;
    std::memcpy(target, rowPixels_.data() + column1,
                static_cast<std::size_t>(column2 - column1) * sizeof(std::uint32_t));
  }
}

WindowArea PictureScaler::update(const RgbImage& image, std::uint32_t* pixels, int pitchPixels) {
  if (windowWidth_ == 0 || windowHeight_ == 0 || image.width <= 0 || image.height <= 0 ||
      layout_.width == 0 || layout_.height == 0) {
    return {};
  }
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
  const int column1 = columns_.firstShowing[static_cast<std::size_t>(x1)];
  const int column2 = columns_.endShowing[static_cast<std::size_t>(x2)];
  const int row1 = rows_.firstShowing[static_cast<std::size_t>(y1)];
  const int row2 = rows_.endShowing[static_cast<std::size_t>(y2)];
  return {layout_.x + column1, layout_.y + row1, column2 - column1, row2 - row1};
}

}  // namespace celwheel
