#pragma once
// Where the 320x200 picture goes on a host's drawable area, in device pixels. A screen pixel of the
// original display is 1.2 times as tall as wide, so the whole screen is 4:3: the picture takes the
// largest 4:3 rectangle the area holds, centred with black bars around it, at every size. Each
// screen pixel first becomes a block of whole device pixels, the largest that fits in that
// rectangle, and a smooth scale takes the blocks to the rectangle where the sizes do not divide,
// so edges stay sharp and no row or column is doubled. Square pixels (8:5 for the whole screen)
// are a choice. In 80-column text mode the 640-wide image fills the same rectangle. The window and
// the page both place the picture by this one rule.
#include "machine/geometry.h"

namespace celwheel {

inline constexpr int kPictureWidth = 320;  // screen pixels across, whatever the image width
inline constexpr int kPictureHeight = 200;

// The shape of a screen pixel on the host: the classic display's, or square.
enum class PixelShape { Classic, Square };

struct PictureLayout {
  int x = 0;  // top-left of the picture in device pixels
  int y = 0;
  int width = 0;
  int height = 0;
  // The whole device pixels per screen pixel before the smooth scale; 0 when the area is too
  // small for one. The blocks are the picture as it is shown when they fill the rectangle.
  int blockWidth = 0;
  int blockHeight = 0;
  friend bool operator==(const PictureLayout&, const PictureLayout&) = default;
};

// The picture for a drawable area of this many device pixels.
PictureLayout layoutPicture(int areaWidth, int areaHeight, PixelShape shape = PixelShape::Classic);

// The smallest area that shows the picture in blocks of one device pixel or more.
struct PictureArea {
  int width = 0;
  int height = 0;
};
PictureArea smallestPictureArea(PixelShape shape);

// The screen pixel under device pixel (x, y) of the area, or the nearest one when it lies on the
// bars around the picture: where the pointer points.
Point screenPointAt(const PictureLayout& layout, int x, int y);

}  // namespace celwheel
