#pragma once
// The 16 KB graphics memory image of the 320x200 four-colour mode, in the colour graphics adapter's
// interleaved layout. It is the one record of what the graphics screen shows: every drawing
// operation writes it, the window displays it, saving writes it and loading fills it. Every write
// goes through its methods, which keep the range of bytes written since the history last looked,
// so that the history compares those alone and no writer can change the picture unseen.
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

// Offsets first up to end (not included); empty when first >= end.
struct ByteRange {
  std::size_t first = kImageBytes;
  std::size_t end = 0;
  [[nodiscard]] bool empty() const { return first >= end; }
};
// What was written, one range for the even rows and one for the odd ones, in rising order: a
// change of a few rows stays small although the rows alternate between the two halves.
using WrittenRanges = std::array<ByteRange, 2>;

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
    const std::size_t offset = byteOffset(x, y);
    const int shift = bitShift(x);
    writeByte(offset, static_cast<std::uint8_t>((bytes_[offset] & ~(3 << shift)) |
                                                ((colour & 3) << shift)));
  }
  // Exclusive-ors the low two bits of colour into a pixel; pixels off the screen are ignored.
  void xorPixel(int x, int y, int colour) {
    if (!onScreen(x, y)) return;
    const std::size_t offset = byteOffset(x, y);
    writeByte(offset, static_cast<std::uint8_t>(bytes_[offset] ^ ((colour & 3) << bitShift(x))));
  }
  void writeByte(std::size_t offset, std::uint8_t value) {
    bytes_[offset] = value;
    ByteRange& range = written_[offset < kOddRowBase ? 0 : 1];
    range.first = std::min(range.first, offset);
    range.end = std::max(range.end, offset + 1);
  }

  // Every byte zero, the unused gaps included.
  void clear() { fill(0); }
  void fill(std::uint8_t value) {
    bytes_.fill(value);
    writtenAll();
  }
  // Replaces the first bytes of the image with `image` (at most all of them); the rest stay.
  void load(std::span<const std::uint8_t> image) {
    std::copy_n(image.begin(), std::min(image.size(), bytes_.size()), bytes_.begin());
    writtenAll();
  }
  void replace(const ImageBytes& image) {
    bytes_ = image;
    writtenAll();
  }

  [[nodiscard]] const ImageBytes& bytes() const { return bytes_; }

  // The bytes written since the last call (or since the memory was made), which starts anew.
  WrittenRanges takeWritten() {
    const WrittenRanges written = written_;
    written_ = {};
    return written;
  }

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
  void writtenAll() { written_ = {ByteRange{0, kOddRowBase}, ByteRange{kOddRowBase, kImageBytes}}; }

  ImageBytes bytes_{};
  WrittenRanges written_{};
};

}  // namespace celwheel
