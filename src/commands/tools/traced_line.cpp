#include "commands/tools/traced_line.h"

#include "commands/tools/cell_mask.h"
#include "machine/picture_layout.h"

namespace celwheel {

// The line is drawn on a scratch screen and walked from `from`: each pixel of a line has at most
// one neighbour on it that has not been walked yet, its next one.
std::vector<Point> tracedLine(Point from, Point to) {
  std::vector<Point> path;
  if (from == to) return path;
  Scratch scratch;
  scratch.clear();
  scratch.graphics.line(from, to, 3);
  GraphicsMemory& drawn = scratch.memory;
  Point at = from;
  drawn.setPixel(at.x, at.y, 0);
  while (at != to) {
    bool moved = false;
    for (int dy = -1; dy <= 1 && !moved; ++dy) {
      for (int dx = -1; dx <= 1 && !moved; ++dx) {
        const Point next{at.x + dx, at.y + dy};
        if ((dx == 0 && dy == 0) || next.x < 0 || next.y < 0 || next.x >= kPictureWidth ||
            next.y >= kPictureHeight)
          continue;
        if (drawn.pixel(next.x, next.y) == 0) continue;
        drawn.setPixel(next.x, next.y, 0);
        path.push_back(next);
        at = next;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return path;
}

}  // namespace celwheel
