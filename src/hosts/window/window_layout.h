#pragma once
// The window the program opens: big enough for the picture, at a size its blocks fill whole
// across (machine/picture_layout.h places the picture inside it).
#include "machine/picture_layout.h"

namespace celwheel {

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The window to open on a desktop whose usable area is this big (0 when unknown): the largest whole
// multiple of the smallest picture area that fits with room for the window frame.
WindowSize defaultWindowSize(int usableWidth, int usableHeight,
                             PixelShape shape = PixelShape::Classic);

}  // namespace celwheel
