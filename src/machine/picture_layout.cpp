/*
 * Fits the picture into an area and maps device pixels back to screen pixels. The layout starts as
 * the largest centred rectangle of the wanted shape, then gets the whole-pixel blocks that go into
 * it, and shrinks to those blocks when they nearly fill it. Pointing works from the final
 * rectangle, so it agrees with either outcome.
 */
#include "machine/picture_layout.h"

#include <algorithm>

#include "machine/geometry.h"

namespace celwheel {

namespace {

// The whole screen's width to height.
struct Aspect {
  int across;
  int down;
};

constexpr Aspect aspectOf(PixelShape shape) {
  return shape == PixelShape::Square ? Aspect{8, 5} : Aspect{4, 3};
}

// Blocks that fill the rectangle to within this many thousandths each way are shown as they are:
// the shape is then right to the eye, and every pixel sharp.
constexpr int kNearEnoughPerMille = 10;

bool nearEnough(int blocks, int rectangle) {
  return (rectangle - blocks) * 1000 <= rectangle * kNearEnoughPerMille;
}

}  // namespace

PictureLayout layoutPicture(int areaWidth, int areaHeight, PixelShape shape) {
  areaWidth = std::max(areaWidth, 0);
  areaHeight = std::max(areaHeight, 0);
  const Aspect aspect = aspectOf(shape);
  const int width = std::min(areaWidth, areaHeight * aspect.across / aspect.down);
  const int height =
      std::min(areaHeight, (width * aspect.down + aspect.across / 2) / aspect.across);
  PictureLayout layout{(areaWidth - width) / 2, (areaHeight - height) / 2, width, height, 0, 0};
  layout.blockWidth = width / kPictureWidth;
  layout.blockHeight = height / kPictureHeight;
  if (layout.blockWidth == 0 || layout.blockHeight == 0) {
    layout.blockWidth = 0;
    layout.blockHeight = 0;
    return layout;
  }
  const int blocksWidth = layout.blockWidth * kPictureWidth;
  const int blocksHeight = layout.blockHeight * kPictureHeight;
  // Classic at 1610x1208: blocks of 5x6 fill 1600x1200, short by 10 and 8 where 16 and 12 are
  // allowed, so the picture becomes 1600x1200 at (5, 4). At 1920x1080, blocks of 4x5 cover only
  // 1280 of 1440 across, so the rectangle stays.
  if (nearEnough(blocksWidth, width) && nearEnough(blocksHeight, height)) {
    layout.x = (areaWidth - blocksWidth) / 2;
    layout.y = (areaHeight - blocksHeight) / 2;
    layout.width = blocksWidth;
    layout.height = blocksHeight;
  }
  return layout;
}

PictureArea smallestPictureArea(PixelShape shape) {
  const Aspect aspect = aspectOf(shape);
  return {kPictureWidth, kPictureWidth * aspect.down / aspect.across};
}

Point screenPointAt(const PictureLayout& layout, int x, int y) {
  if (layout.width <= 0 || layout.height <= 0) return {};
  // Stopping at width - 1 keeps the result on the picture: 1439 of 1440 gives 1439 * 320 / 1440 =
  // 319.
  const long long across = std::clamp(x - layout.x, 0, layout.width - 1);
  const long long down = std::clamp(y - layout.y, 0, layout.height - 1);
  return {static_cast<int>(across * kPictureWidth / layout.width),
          static_cast<int>(down * kPictureHeight / layout.height)};
}

}  // namespace celwheel
