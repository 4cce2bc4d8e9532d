#include "commands/tools/shapes.h"

#include <algorithm>
#include <cmath>

namespace celwheel {

namespace {

// The cells of what `Draw` puts on a clear scratch screen through the points.
template <void (*Draw)(Graphics&, std::span<const Point>)>
void coverDrawn(Scratch& scratch, std::span<const Point> at, CellMask& mask) {
  scratch.clear();
  Draw(scratch.graphics, at);
  mask.addDrawn(scratch.memory);
}

void drawLine(Graphics& graphics, std::span<const Point> at) {
  graphics.line(at[0], at[1]);
}
void drawDashedLine(Graphics& graphics, std::span<const Point> at) {
  graphics.line(at[0], at[1], std::nullopt, kDashStyle);
}
void drawBox(Graphics& graphics, std::span<const Point> at) {
  graphics.box(at[0], at[1]);
}
void drawCircle(Graphics& graphics, std::span<const Point> at) {
  graphics.circle(at[0], radiusThrough(at[0], at[1]));
}

// The outline through the points, closed once there are three.
void drawOutline(Graphics& graphics, std::span<const Point> at, std::optional<int> colour) {
  for (std::size_t i = 0; i + 1 < at.size(); ++i) graphics.line(at[i], at[i + 1], colour);
  if (at.size() == 3) graphics.line(at[2], at[0], colour);
}
void drawTriangle(Graphics& graphics, std::span<const Point> at) {
  drawOutline(graphics, at, std::nullopt);
}

// The outline, then a paint of everything around it: a ring one pixel outside the outline's
// bounds joins all of the outside, so whatever the paint does not reach is the inside, however
// thin the triangle and however many pockets its rasterised sides pinch off.
void coverFilledTriangle(Scratch& scratch, std::span<const Point> at, CellMask& mask) {
  if (at.size() < 3) {
    coverDrawn<drawTriangle>(scratch, at, mask);
    return;
  }
  constexpr int kOutlineColour = 1;
  constexpr int kOutsideColour = 2;
  Rect bounds{at[0].x, at[0].y, at[0].x, at[0].y};
  for (const Point p : at) {
    bounds = {std::min(bounds.x1, p.x), std::min(bounds.y1, p.y), std::max(bounds.x2, p.x),
              std::max(bounds.y2, p.y)};
  }
  const Rect around{bounds.x1 - 1, bounds.y1 - 1, bounds.x2 + 1, bounds.y2 + 1};
  Graphics& graphics = scratch.graphics;
  scratch.memory.fill(0xAA);  // colour 2 everywhere: outside, unless painted otherwise
  graphics.framedBox(around, 0, kOutlineColour);
  drawOutline(graphics, at, kOutlineColour);
  graphics.paint(around.topLeft(), kOutsideColour, kOutlineColour);
  graphics.box({around.x1 - 1, around.y1 - 1}, {around.x2 + 1, around.y2 + 1}, kOutsideColour);
  mask.addWhere(scratch.memory, [](int colour) { return colour != kOutsideColour; });
}

}  // namespace

int radiusThrough(Point centre, Point rim) {
  const double dx = rim.x - centre.x;
  const double dy = (rim.y - centre.y) * 256.0 / 213.0;
  return static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy)));
}

const Shape kLineShape{2, coverDrawn<drawLine>};
const Shape kDashedLineShape{2, coverDrawn<drawDashedLine>};
const Shape kBoxShape{2, coverDrawn<drawBox>};
const Shape kCircleShape{2, coverDrawn<drawCircle>};
const Shape kTriangleShape{3, coverDrawn<drawTriangle>};
const Shape kFilledTriangleShape{3, coverFilledTriangle};

}  // namespace celwheel
