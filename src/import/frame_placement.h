#pragma once
// Where a source frame goes in a panel's 59 x 59 inside: the part of it that is taken (all of it,
// or what --crop names) and where that part's top-left lands (centred, or what --at names).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/colour_mapping.h"
#include "layout/screen_layout.h"
#include "machine/geometry.h"
#include "result/result.h"

namespace celwheel {

struct Placement {
  Rect part;     // inclusive, in the frame's own coordinates
  Point offset;  // where part's top-left goes in the inside
};

// `crop` is the top-left of the part to take: up to 59 x 59 pixels, fewer where the frame ends.
// Without it a frame larger than the inside is refused.
Result<Placement> placeFrame(int width, int height, std::optional<Point> at,
                             std::optional<Point> crop);

// A frame of source pixels: `width` x `height` pixels, rows `stride` pixels apart.
struct FrameView {
  const Argb* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  Point origin;  // where the frame's top-left lies in its file, for messages
  [[nodiscard]] Argb at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
                  static_cast<std::size_t>(x)];
  }
};

// Colour numbers of a panel inside, row by row; what the frame does not cover is colour 0.
using CellPicture = std::vector<std::uint8_t>;

struct CellResult {
  CellPicture cell;
  std::optional<Point> stray;  // where (in the file) the first colour the mapper refused lies
  Rgb strayColour = 0;
};

CellResult paintCell(const FrameView& frame, const Placement& placement, ColourMapper& mapper);

}  // namespace celwheel
