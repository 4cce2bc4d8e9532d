#pragma once
// A block buffer: one rectangle of the graphics screen, captured and put back by Graphics. Its
// storage is reserved once for the largest block it will hold, so no command allocates.
#include <cstdint>
#include <vector>

namespace celwheel {

enum class PutAction { Replace, ExclusiveOr };

class Block {
 public:
  Block(int maxWidth, int maxHeight)
      : maxWidth_(maxWidth),
        maxHeight_(maxHeight),
        pixels_(static_cast<std::size_t>(maxWidth) * static_cast<std::size_t>(maxHeight)) {}

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] int maxWidth() const { return maxWidth_; }
  [[nodiscard]] int maxHeight() const { return maxHeight_; }
  [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }

  [[nodiscard]] int at(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, int colour) {
    pixels_[index(x, y)] = static_cast<std::uint8_t>(colour & 3);
  }

  // Sets the block's size; false (and no change) when it exceeds the reserved size.
  bool resize(int width, int height) {
    if (width < 0 || height < 0 || width > maxWidth_ || height > maxHeight_) return false;
    width_ = width;
    height_ = height;
    return true;
  }

  friend bool operator==(const Block& a, const Block& b) {
    if (a.width_ != b.width_ || a.height_ != b.height_) return false;
    for (int y = 0; y < a.height_; ++y)
      for (int x = 0; x < a.width_; ++x)
        if (a.at(x, y) != b.at(x, y)) return false;
    return true;
  }

 private:
  [[nodiscard]] std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(maxWidth_) +
           static_cast<std::size_t>(x);
  }

  int maxWidth_;
  int maxHeight_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace celwheel
