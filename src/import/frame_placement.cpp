/*
 * Refuses or settles where a frame goes, then copies its pixels into a cell as colour numbers.
 * placeFrame does the range checks, and paintCell relies on them: it indexes frame and cell from
 * the Placement without checking again, so the frame must have the size the placement was made
 * for.
 */
#include "import/frame_placement.h"

#include <algorithm>

namespace celwheel {

namespace {

std::string sizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

Result<Placement> placeFrame(int width, int height, std::optional<Point> at,
                             std::optional<Point> crop) {
  Rect part{0, 0, width - 1, height - 1};
  if (crop) {
    if (crop->x < 0 || crop->y < 0 || crop->x >= width || crop->y >= height) {
      return Problem{Cause::Refused, "--crop " + std::to_string(crop->x) + "," +
                                         std::to_string(crop->y) + " lies outside the " +
                                         sizeText(width, height) + " frame"};
    }
    // Both corners are inclusive, hence the - 1. With a 59-pixel inside, a crop at x = 90 of a
    // 100-wide frame gives min(100, 149) - 1 = 99, a part 10 wide.
    part = {crop->x, crop->y, std::min(width, crop->x + kCellSize) - 1,
            std::min(height, crop->y + kCellSize) - 1};
  } else if (width > kCellSize || height > kCellSize) {
    return Problem{Cause::Refused, "the frame is " + sizeText(width, height) +
                                       ", larger than a panel's 59x59 inside (--crop X,Y takes a "
                                       "part of it, --fit shrinks it)"};
  }
  // Half of the spare room, rounded down: a part 16 wide in 59 leaves 43, so 21 on the left and 22
  // on the right.
  Point offset{(kCellSize - part.width()) / 2, (kCellSize - part.height()) / 2};
  if (at) {
    if (at->x < 0 || at->y < 0 || at->x + part.width() > kCellSize ||
        at->y + part.height() > kCellSize) {
      return Problem{Cause::Refused, "a " + sizeText(part.width(), part.height()) + " frame at " +
                                         std::to_string(at->x) + "," + std::to_string(at->y) +
                                         " runs past the 59x59 inside"};
    }
    offset = *at;
  }
  return Placement{part, offset};
}

CellResult paintCell(const FrameView& frame, const Placement& placement, ColourMapper& mapper) {
  CellResult result;
  result.cell.assign(static_cast<std::size_t>(kCellSize) * kCellSize, 0);
  const Rect& part = placement.part;
  for (int y = part.y1; y <= part.y2; ++y) {
    const int cellY = placement.offset.y + (y - part.y1);
    for (int x = part.x1; x <= part.x2; ++x) {
      const std::optional<int> number = mapper.map(frame.at(x, y));
      if (!number) {
        // The origin turns the frame's coordinates into the file's; the cell stays partly painted,
        // so callers must look at stray first.
        result.stray = Point{frame.origin.x + x, frame.origin.y + y};
        result.strayColour = rgbOf(frame.at(x, y));
        return result;
      }
      const int cellX = placement.offset.x + (x - part.x1);
      result.cell[static_cast<std::size_t>(cellY) * kCellSize + static_cast<std::size_t>(cellX)] =
          static_cast<std::uint8_t>(*number);
    }
  }
  return result;
}

}  // namespace celwheel
