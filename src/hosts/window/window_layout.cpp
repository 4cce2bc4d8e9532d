#include "hosts/window/window_layout.h"

namespace celwheel {

WindowSize defaultWindowSize(int usableWidth, int usableHeight, PixelShape shape) {
  // 5 times the classic 320x240 is 1600x1200, where the blocks are the true 5x6.
  constexpr int kLargest = 5;
  constexpr int kUnknownDesktop = 3;
  constexpr int kFrameRoom = 64;  // title bar, panels and borders of the desktop
  const PictureArea smallest = smallestPictureArea(shape);
  if (usableWidth <= 0 || usableHeight <= 0) {
    return {kUnknownDesktop * smallest.width, kUnknownDesktop * smallest.height};
  }
  for (int times = kLargest; times > 1; --times) {
    const int width = times * smallest.width;
    const int height = times * smallest.height;
    if (width + kFrameRoom <= usableWidth && height + kFrameRoom <= usableHeight) {
      return {width, height};
    }
  }
  return {smallest.width, smallest.height};
}

}  // namespace celwheel
