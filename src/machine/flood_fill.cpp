/*
 * Fills a region span by span, using an explicit stack of seed points instead of recursion. Each
 * seed taken from the stack is widened to a full horizontal span, which is painted and marked
 * visited. The rows above and below that span then supply new seeds, until the stack is empty.
 */
#include "machine/flood_fill.h"

#include <bitset>
#include <cstddef>
#include <vector>

namespace celwheel {
namespace {

class Filler {
 public:
  Filler(GraphicsMemory& memory, int paintColour, int boundaryColour)
      : memory_(memory), paint_(paintColour & 3), boundary_(boundaryColour & 3) {}

  void run(Point start) {
    seeds_.push_back(start);
    while (!seeds_.empty()) {
      const Point seed = seeds_.back();
      seeds_.pop_back();
      // Another span may have covered this seed while it waited on the stack.
      if (!fillable(seed.x, seed.y)) continue;
      int left = seed.x;
      while (fillable(left - 1, seed.y)) --left;
      int right = seed.x;
      while (fillable(right + 1, seed.y)) ++right;
      for (int x = left; x <= right; ++x) {
        memory_.setPixel(x, seed.y, paint_);
        // Painted pixels need this mark: unless the paint is the boundary colour they still look
        // fillable, and the fill would never end.
        visited_.set(index(x, seed.y));
      }
      pushRuns(left, right, seed.y - 1);
      pushRuns(left, right, seed.y + 1);
    }
  }

 private:
  static std::size_t index(int x, int y) {
    return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
  }

  [[nodiscard]] bool fillable(int x, int y) const {
    // The screen test comes first because it guards the index into visited_.
    return GraphicsMemory::onScreen(x, y) && !visited_.test(index(x, y)) &&
           memory_.pixel(x, y) != boundary_;
  }

  // One seed for each run of fillable pixels of row y under or over the filled span.
  void pushRuns(int left, int right, int y) {
    // A span of 10 to 20 with a boundary pixel at 15 in this row gives seeds at 10 and 16.
    bool inRun = false;
    for (int x = left; x <= right; ++x) {
      const bool here = fillable(x, y);
      if (here && !inRun) seeds_.push_back({x, y});
      inRun = here;
    }
  }

  GraphicsMemory& memory_;
  int paint_;
  int boundary_;
  std::bitset<static_cast<std::size_t>(kScreenWidth) * kScreenHeight> visited_;
  std::vector<Point> seeds_;
};

}  // namespace

void floodFill(GraphicsMemory& memory, Point start, int paintColour, int boundaryColour) {
  if (!GraphicsMemory::onScreen(start.x, start.y)) return;
  Filler filler(memory, paintColour, boundaryColour);
  filler.run(start);
}

}  // namespace celwheel
