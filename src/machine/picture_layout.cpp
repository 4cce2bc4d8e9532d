#include "machine/picture_layout.h"

#include <algorithm>

#include "machine/geometry.h"

namespace celwheel {

namespace {

// How far a block's shape is from the true 5:6, as the fraction larger/smaller of 5h and 6w, so
// that shapes compare exactly in whole numbers.
struct ShapeError {
  long long larger = 1;
  long long smaller = 1;
  [[nodiscard]] bool operator<(const ShapeError& other) const {
    return larger * other.smaller < other.larger * smaller;
  }
  [[nodiscard]] bool operator==(const ShapeError& other) const {
    return larger * other.smaller == other.larger * smaller;
  }
  // Blocks within 6 % of the true shape count as right; among them the biggest picture wins. In
  // areas too small for any of them the nearest shape wins.
  [[nodiscard]] bool closeEnough() const { return larger * 100 <= smaller * 106; }
};

ShapeError shapeError(int blockWidth, int blockHeight) {
  const long long tall = 5LL * blockHeight;
  const long long wide = 6LL * blockWidth;
  return {std::max(tall, wide), std::min(tall, wide)};
}

// Whether blocks a are a better choice than blocks b.
bool better(int aWidth, int aHeight, int bWidth, int bHeight) {
  const ShapeError aError = shapeError(aWidth, aHeight);
  const ShapeError bError = shapeError(bWidth, bHeight);
  const int aArea = aWidth * aHeight;
  const int bArea = bWidth * bHeight;
  if (aError.closeEnough() != bError.closeEnough()) return aError.closeEnough();
  if (aError.closeEnough()) return aArea > bArea || (aArea == bArea && aError < bError);
  return aError < bError || (aError == bError && aArea > bArea);
}

PictureLayout centred(int areaWidth, int areaHeight, int width, int height) {
  PictureLayout layout;
  layout.width = width;
  layout.height = height;
  layout.x = (areaWidth - width) / 2;
  layout.y = (areaHeight - height) / 2;
  return layout;
}

}  // namespace

PictureLayout layoutPicture(int areaWidth, int areaHeight) {
  areaWidth = std::max(areaWidth, 0);
  areaHeight = std::max(areaHeight, 0);
  const int maxBlockWidth = areaWidth / kPictureWidth;
  const int maxBlockHeight = areaHeight / kPictureHeight;
  if (maxBlockWidth == 0 || maxBlockHeight == 0) {
    // Less than one device pixel per screen pixel: shrink to fit at 4:3, no longer sharp.
    const int width = std::min(areaWidth, areaHeight * 4 / 3);
    const int height = std::min(areaHeight, width * 3 / 4);
    return centred(areaWidth, areaHeight, width, height);
  }
  int bestWidth = 1;
  int bestHeight = 1;
  for (int h = 1; h <= maxBlockHeight; ++h) {
    for (int w = 1; w <= maxBlockWidth; ++w) {
      if (better(w, h, bestWidth, bestHeight)) {
        bestWidth = w;
        bestHeight = h;
      }
    }
  }
  PictureLayout layout =
      centred(areaWidth, areaHeight, bestWidth * kPictureWidth, bestHeight * kPictureHeight);
  layout.blockWidth = bestWidth;
  layout.blockHeight = bestHeight;
  return layout;
}

Point screenPointAt(const PictureLayout& layout, int x, int y) {
  if (layout.width <= 0 || layout.height <= 0) return {};
  const long long across = std::clamp(x - layout.x, 0, layout.width - 1);
  const long long down = std::clamp(y - layout.y, 0, layout.height - 1);
  return {static_cast<int>(across * kPictureWidth / layout.width),
          static_cast<int>(down * kPictureHeight / layout.height)};
}

}  // namespace celwheel
