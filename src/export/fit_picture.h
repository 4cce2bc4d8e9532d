#pragma once
// A picture resized to fit a square, for thumbnails: each new pixel is the average colour of the
// part of the picture it covers, so one-pixel lines fade rather than vanish when it shrinks.
#include "machine/display.h"
#include "pictures/png_file.h"

namespace celwheel {

struct PictureSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The largest size with the picture's aspect (rounded, at least 1) that fits in side x side.
PictureSize fittedSize(PictureSize picture, int side);

RgbImage fitPicture(const IndexedImage& picture, int side);

}  // namespace celwheel
