#pragma once
// Where the 320x200 picture goes on a host's drawable area, in device pixels. A screen pixel of the
// original display is 1.2 times as tall as wide, so each one becomes a block of whole device pixels
// whose width to height is as near 5:6 as the area allows; the picture is centred with black bars
// around it. In 80-column text mode the 640-wide image fills the same rectangle, each of its pixels
// half a block wide. The window and the page both place the picture by this one rule, so a pixel
// has the same shape in each at every size.
#include "machine/geometry.h"

namespace celwheel {

inline constexpr int kPictureWidth = 320;  // screen pixels across, whatever the image width
inline constexpr int kPictureHeight = 200;

struct PictureLayout {
  int x = 0;  // top-left of the picture in device pixels
  int y = 0;
  int width = 0;
  int height = 0;
  int blockWidth = 0;  // device pixels per screen pixel; 0 when the area is too small for one
  int blockHeight = 0;
  friend bool operator==(const PictureLayout&, const PictureLayout&) = default;
};

// The picture for a drawable area of this many device pixels.
PictureLayout layoutPicture(int areaWidth, int areaHeight);

// The screen pixel under device pixel (x, y) of the area, or the nearest one when it lies on the
// bars around the picture: where the pointer points.
Point screenPointAt(const PictureLayout& layout, int x, int y);

}  // namespace celwheel
