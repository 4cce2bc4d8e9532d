#include "machine/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "machine/coordinates.h"
#include "machine/flood_fill.h"

namespace celwheel {
namespace {

// Every pixel of row y from x1 to x2 inclusive, in either order.
void plotRow(GraphicsMemory& memory, int x1, int x2, int y, int colour) {
  if (y < 0 || y >= kScreenHeight) return;
  const int from = std::max(std::min(x1, x2), 0);
  const int to = std::min(std::max(x1, x2), kScreenWidth - 1);
  for (int x = from; x <= to; ++x) memory.setPixel(x, y, colour);
}

void plotColumn(GraphicsMemory& memory, int x, int y1, int y2, int colour) {
  if (x < 0 || x >= kScreenWidth) return;
  const int from = std::max(std::min(y1, y2), 0);
  const int to = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = from; y <= to; ++y) memory.setPixel(x, y, colour);
}

void plotOutline(GraphicsMemory& memory, Rect r, int colour) {
  plotRow(memory, r.x1, r.x2, r.y1, colour);
  plotRow(memory, r.x1, r.x2, r.y2, colour);
  plotColumn(memory, r.x1, r.y1, r.y2, colour);
  plotColumn(memory, r.x2, r.y1, r.y2, colour);
}

// The four mirror images of one point of an ellipse quadrant.
void plotQuadrants(GraphicsMemory& memory, Point centre, int dx, int dy, int colour) {
  memory.setPixel(centre.x + dx, centre.y + dy, colour);
  memory.setPixel(centre.x - dx, centre.y + dy, colour);
  memory.setPixel(centre.x + dx, centre.y - dy, colour);
  memory.setPixel(centre.x - dx, centre.y - dy, colour);
}

// Distance from an ellipse axis to its edge at `offset` along the other axis, rounded to the
// nearest pixel.
int ellipseEdge(int along, int across, int offset) {
  const double t = static_cast<double>(offset) / along;
  return static_cast<int>(std::lround(across * std::sqrt(std::max(0.0, 1.0 - t * t))));
}

}  // namespace

void Graphics::resetDrawingState() {
  currentColour_ = kDefaultColour;
  currentPoint_ = {kScreenWidth / 2, kScreenHeight / 2};
}

int Graphics::useColour(std::optional<int> colour) {
  currentColour_ = colour.value_or(kDefaultColour) & 3;
  return currentColour_;
}

void Graphics::setPixel(Point p, std::optional<int> colour) {
  memory_.setPixel(p.x, p.y, useColour(colour));
  currentPoint_ = p;
}

// Bresenham, run along the major axis from its smaller end, so a line and its reverse light the
// same pixels (a steep line therefore steps its x at the far end of each run from the top). The
// style counts from the end with the smaller x whichever end the run starts from.
void Graphics::line(Point from, Point to, std::optional<int> colour,
                    std::optional<std::uint16_t> style) {
  const int c = useColour(colour);
  currentPoint_ = to;
  Point a = clampPoint(from);
  Point b = clampPoint(to);
  const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
  if (steep ? b.y < a.y : (b.x < a.x || (b.x == a.x && b.y < a.y))) std::swap(a, b);
  const int major = steep ? b.y - a.y : b.x - a.x;
  const int minor = steep ? std::abs(b.x - a.x) : std::abs(b.y - a.y);
  const int minorStep = (steep ? b.x < a.x : b.y < a.y) ? -1 : 1;
  // A steep line whose top end is its right end meets the style from the bottom.
  const bool styleFromFar = steep && b.x < a.x;
  const std::uint16_t mask = style.value_or(0xFFFF);
  int error = major / 2;
  int across = 0;
  for (int i = 0; i <= major; ++i) {
    const int fromSmallerX = styleFromFar ? major - i : i;
    if (((mask >> (15 - fromSmallerX % 16)) & 1) != 0) {
      if (steep)
        memory_.setPixel(a.x + across, a.y + i, c);
      else
        memory_.setPixel(a.x + i, a.y + across, c);
    }
    error -= minor;
    if (error < 0) {
      across += minorStep;
      error += major;
    }
  }
}

void Graphics::box(Point corner1, Point corner2, std::optional<int> colour) {
  const Point a = clampPoint(corner1);
  const Point b = clampPoint(corner2);
  plotOutline(memory_, {a.x, a.y, b.x, b.y}, useColour(colour));
  currentPoint_ = corner2;
}

// Each quadrant is sampled along both axes, one pixel per column and one per row, so the outline
// has no gaps where it runs steep or flat. The current point is left at the centre.
void Graphics::circle(Point centre, int radius, std::optional<int> colour) {
  const int c = useColour(colour);
  currentPoint_ = centre;
  if (radius < 0) return;
  const Point at = clampPoint(centre);
  const int rx = std::min(radius, kCoordinateLimit);
  const int ry = (rx * 213 + 128) / 256;
  if (rx == 0 || ry == 0) {
    plotRow(memory_, at.x - rx, at.x + rx, at.y, c);
    return;
  }
  for (int dx = 0; dx <= rx; ++dx) plotQuadrants(memory_, at, dx, ellipseEdge(rx, ry, dx), c);
  for (int dy = 0; dy <= ry; ++dy) plotQuadrants(memory_, at, ellipseEdge(ry, rx, dy), dy, c);
}

void Graphics::framedBox(Rect inside, std::optional<int> fill, std::optional<int> border) {
  const Point a = clampPoint(inside.topLeft());
  const Point b = clampPoint({inside.x2, inside.y2});
  const Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (fill) {
    for (int y = std::max(r.y1, 0); y <= std::min(r.y2, kScreenHeight - 1); ++y)
      plotRow(memory_, r.x1, r.x2, y, *fill & 3);
  }
  if (border) plotOutline(memory_, {r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y2 + 1}, *border & 3);
}

void Graphics::paint(Point start, int paintColour, int boundaryColour) {
  floodFill(memory_, start, paintColour, boundaryColour);
}

bool Graphics::capture(Rect area, Block& block) const {
  if (!block.resize(area.width(), area.height())) {
    block.resize(0, 0);
    return false;
  }
  for (int y = 0; y < block.height(); ++y)
    for (int x = 0; x < block.width(); ++x)
      block.set(x, y, memory_.pixel(area.x1 + x, area.y1 + y));
  return true;
}

void Graphics::put(Point topLeft, const Block& block, PutAction action) {
  for (int y = 0; y < block.height(); ++y) {
    for (int x = 0; x < block.width(); ++x) {
      const int px = topLeft.x + x;
      const int py = topLeft.y + y;
      const int colour = block.at(x, y);
      if (action == PutAction::ExclusiveOr) {
        // Exclusive or with 0 changes nothing; the cursor arrow is mostly 0.
        if (colour != 0) memory_.xorPixel(px, py, colour);
      } else {
        memory_.setPixel(px, py, colour);
      }
    }
  }
}

void Graphics::clear() {
  memory_.clear();
}

}  // namespace celwheel
