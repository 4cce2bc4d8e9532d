#pragma once

namespace celwheel {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(Point, Point) = default;
};

// A rectangle with inclusive corners, as every screen operation takes it.
struct Rect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  [[nodiscard]] constexpr int width() const { return x2 - x1 + 1; }
  [[nodiscard]] constexpr int height() const { return y2 - y1 + 1; }
  [[nodiscard]] constexpr Point topLeft() const { return {x1, y1}; }
  [[nodiscard]] constexpr bool contains(Point p) const {
    return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
  }
  friend bool operator==(Rect, Rect) = default;
};

}  // namespace celwheel
