#pragma once
// The 16 KB graphics memory image of the 320x200 four-colour mode, in the colour graphics adapter's
// interleaved layout. It is the one record of what the graphics screen shows: every drawing
// operation writes it, the window displays it, saving writes it and loading fills it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace celwheel {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr std::size_t kImageBytes = 16384;
inline constexpr std::size_t kOddRowBase = 8192;
inline constexpr std::size_t kBytesPerRow = 80;
inline constexpr int kPixelsPerByte = 4;

using ImageBytes = std::array<std::uint8_t, kImageBytes>;

class GraphicsMemory {
 public:
  GraphicsMemory() { clear(); }

  // Colour number 0..3 of a pixel; pixels off the screen read as 0.
  [[nodiscard]] int pixel(int x, int y) const {
    if (!onScreen(x, y)) return 0;
    return (bytes_[byteOffset(x, y)] >> bitShift(x)) & 3;
  }
  // Writes the low two bits of colour; pixels off the screen are ignored.
  void setPixel(int x, int y, int colour) {
    if (!onScreen(x, y)) return;
    std::uint8_t& byte = bytes_[byteOffset(x, y)];
    const int shift = bitShift(x);
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((colour & 3) << shift));
  }

  // Every byte zero, the unused gaps included.
  void clear() { bytes_.fill(0); }
  // Replaces the first bytes of the image with `image` (at most all of them); the rest stay.
  void load(std::span<const std::uint8_t> image) {
    std::copy_n(image.begin(), std::min(image.size(), bytes_.size()), bytes_.begin());
  }

  [[nodiscard]] const ImageBytes& bytes() const { return bytes_; }
  ImageBytes& bytes() { return bytes_; }

  static constexpr bool onScreen(int x, int y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
  }
  // Byte offset of the byte that holds pixel (x, y), and the shift of its two bits in that byte.
  static constexpr std::size_t byteOffset(int x, int y) {
    return (static_cast<std::size_t>(y) % 2) * kOddRowBase +
           (static_cast<std::size_t>(y) / 2) * kBytesPerRow +
           static_cast<std::size_t>(x) / kPixelsPerByte;
  }
  static constexpr int bitShift(int x) { return 6 - 2 * (x % kPixelsPerByte); }

 private:
  ImageBytes bytes_{};
};

}  // namespace celwheel
