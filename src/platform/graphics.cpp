/*
 * Keeps a current colour and a current point between drawing calls, and moves pixels between the
 * screen memory and blocks. Colours pass through useColour, which both picks the value and
 * remembers it.
 */
#include "platform/graphics.h"

// Placeholder bodies; the rasterisation is filled in separately.
namespace celwheel {

void Graphics::resetDrawingState() {
  currentColour_ = kDefaultColour;
  currentPoint_ = {kScreenWidth / 2, kScreenHeight / 2};
}

// An absent colour selects the default, not the last one used. The mask keeps the result within 0
// to 3, so 5 becomes 1.
int Graphics::useColour(std::optional<int> colour) {
  currentColour_ = colour.value_or(kDefaultColour) & 3;
  return currentColour_;
}

void Graphics::setPixel(Point p, std::optional<int> colour) {
  memory_.setPixel(p.x, p.y, useColour(colour));
  currentPoint_ = p;
}

void Graphics::line(Point, Point to, std::optional<int> colour, std::optional<std::uint16_t>) {
  useColour(colour);
  currentPoint_ = to;
}

void Graphics::box(Point, Point corner2, std::optional<int> colour) {
  useColour(colour);
  currentPoint_ = corner2;
}

void Graphics::circle(Point, int, std::optional<int> colour) { useColour(colour); }

void Graphics::framedBox(Rect, std::optional<int>, std::optional<int>) {}

void Graphics::paint(Point, int, int) {}

// Block position (0, 0) takes the pixel at area.x1, area.y1. If the block refuses the size,
// nothing is copied.
bool Graphics::capture(Rect area, Block& block) const {
  if (!block.resize(area.width(), area.height())) return false;
  for (int y = 0; y < block.height(); ++y)
    for (int x = 0; x < block.width(); ++x) block.set(x, y, memory_.pixel(area.x1 + x, area.y1 + y));
  return true;
}

void Graphics::put(Point topLeft, const Block& block, PutAction action) {
  for (int y = 0; y < block.height(); ++y) {
    for (int x = 0; x < block.width(); ++x) {
      const int px = topLeft.x + x;
      const int py = topLeft.y + y;
      // Exclusive-or undoes itself: 2 under a block value of 3 becomes 1, and a second put
      // restores 2.
      const int value = action == PutAction::ExclusiveOr ? memory_.pixel(px, py) ^ block.at(x, y)
                                                         : block.at(x, y);
      memory_.setPixel(px, py, value);
    }
  }
}

void Graphics::clear() { memory_.clear(); }

}  // namespace celwheel
