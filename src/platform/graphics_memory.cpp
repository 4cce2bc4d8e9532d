/*
 * Reads and writes two-bit pixels packed into bytes; off the screen, reads give 0 and writes do
 * nothing.
 */
#include "platform/graphics_memory.h"

namespace celwheel {

int GraphicsMemory::pixel(int x, int y) const {
  if (!onScreen(x, y)) return 0;
  return (bytes_[byteOffset(x, y)] >> bitShift(x)) & 3;
}

void GraphicsMemory::setPixel(int x, int y, int colour) {
  if (!onScreen(x, y)) return;
  std::uint8_t& byte = bytes_[byteOffset(x, y)];
  const int shift = bitShift(x);
  // Clearing only this pixel's bits preserves its neighbours: 0xFF with shift 4 and colour 2
  // becomes 0xEF.
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((colour & 3) << shift));
}

}  // namespace celwheel
