#pragma once
// Drawing operations of the 320x200 four-colour screen. All of them read and write the graphics
// memory image and nothing else. They share one current colour and one current point: each pixel,
// line, box or circle operation sets the current colour to its colour argument, or to 3 without
// one, and leaves the current point at its last point. Pixels that fall off the screen are dropped.
#include <cstdint>
#include <optional>

#include "machine/block.h"
#include "machine/geometry.h"
#include "machine/graphics_memory.h"

namespace celwheel {

inline constexpr int kDefaultColour = 3;

class Graphics {
 public:
  explicit Graphics(GraphicsMemory& memory) : memory_(memory) {}

  // What entering the graphics mode leaves: current colour 3, current point the screen centre.
  void resetDrawingState();

  void setPixel(Point p, std::optional<int> colour = std::nullopt);
  // Both end points are drawn. A style is a 16-bit mask used from bit 15 down, one bit a pixel,
  // counted from the end with the smaller x; a 0 bit skips its pixel.
  void line(Point from, Point to, std::optional<int> colour = std::nullopt,
            std::optional<std::uint16_t> style = std::nullopt);
  // The outline of the rectangle, corners included.
  void box(Point corner1, Point corner2, std::optional<int> colour = std::nullopt);
  // An ellipse with horizontal radius `radius` and vertical radius radius x 213/256.
  void circle(Point centre, int radius, std::optional<int> colour = std::nullopt);
  // Fills `inside`, then draws the outline one pixel outside it; either may be omitted.
  void framedBox(Rect inside, std::optional<int> fill, std::optional<int> border);
  // Flood fill from `start` with `paintColour`, stopping only at pixels of `boundaryColour`.
  void paint(Point start, int paintColour, int boundaryColour);

  // Copies the inclusive rectangle into `block`; false when it does not fit the block, which is
  // then left empty, so that putting it back puts nothing rather than an older block.
  [[nodiscard]] bool capture(Rect area, Block& block) const;
  void put(Point topLeft, const Block& block, PutAction action);

  // Every pixel colour 0 (the unused bytes of the image too).
  void clear();

  [[nodiscard]] int currentColour() const { return currentColour_; }
  void setCurrentColour(int colour) { currentColour_ = colour & 3; }
  [[nodiscard]] Point currentPoint() const { return currentPoint_; }
  void setCurrentPoint(Point p) { currentPoint_ = p; }

  [[nodiscard]] GraphicsMemory& memory() { return memory_; }
  [[nodiscard]] const GraphicsMemory& memory() const { return memory_; }

 private:
  int useColour(std::optional<int> colour);

  GraphicsMemory& memory_;
  int currentColour_ = kDefaultColour;
  Point currentPoint_{kScreenWidth / 2, kScreenHeight / 2};
};

}  // namespace celwheel
