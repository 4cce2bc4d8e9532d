#include "hosts/window/window_layout.h"

namespace celwheel {

WindowSize defaultWindowSize(int usableWidth, int usableHeight) {
  struct Blocks {
    int width;
    int height;
  };
  // Best shapes first; 3x3 and smaller only for screens too short for anything better.
  constexpr Blocks kChoices[] = {{5, 6}, {4, 5}, {3, 4}, {3, 3}, {2, 2}};
  constexpr int kFrameRoom = 64;  // title bar, panels and borders of the desktop
  if (usableWidth <= 0 || usableHeight <= 0) return {3 * kPictureWidth, 4 * kPictureHeight};
  for (const Blocks& blocks : kChoices) {
    const int width = blocks.width * kPictureWidth;
    const int height = blocks.height * kPictureHeight;
    if (width + kFrameRoom <= usableWidth && height + kFrameRoom <= usableHeight) {
      return {width, height};
    }
  }
  return {kPictureWidth, kPictureHeight};
}

}  // namespace celwheel
