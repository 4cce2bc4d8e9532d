/*
 * Reads graphics memory pixel by pixel for comparison; the arrow is toggled on a copy, so the
 * memory passed in stays unchanged.
 */
#include "support/screen_checks.h"

#include <sstream>

namespace celwheel::testing {

std::vector<int> regionPixels(const GraphicsMemory& memory, Rect area) {
  std::vector<int> pixels;
  for (int y = area.y1; y <= area.y2; ++y)
    for (int x = area.x1; x <= area.x2; ++x) pixels.push_back(memory.pixel(x, y));
  return pixels;
}

GraphicsMemory withArrowToggled(const GraphicsMemory& memory, const Block& arrow, Point at) {
  GraphicsMemory copy = memory;
  Graphics graphics(copy);
  // Exclusive-or undoes itself: an arrow already drawn here disappears, while a missing one would
  // appear.
  graphics.put(at, arrow, PutAction::ExclusiveOr);
  return copy;
}

std::string describeDifferences(const GraphicsMemory& expected, const GraphicsMemory& actual,
                                int maxLines) {
  std::ostringstream out;
  int lines = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // The count goes on past maxLines: with 12 differences and a limit of 10, ten are listed and
      // the last line says 12.
      if (expected.pixel(x, y) != actual.pixel(x, y) && lines++ < maxLines) {
        out << x << "," << y << ": expected " << expected.pixel(x, y) << " got "
            << actual.pixel(x, y) << "\n";
      }
    }
  }
  if (lines > maxLines) out << "(" << lines << " pixels differ)\n";
  return out.str();
}

}  // namespace celwheel::testing
