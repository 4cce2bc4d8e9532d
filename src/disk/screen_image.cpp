/*
 * Builds the bytes of a screen image file in memory: the header, then the graphics image
 * unchanged.
 */
#include "disk/screen_image.h"

namespace celwheel {

namespace {
// Low byte first, whatever the machine's own order: B800h is written as 00h, B8h.
void putWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
}  // namespace

std::vector<std::uint8_t> encodeScreenImage(const ImageBytes& image) {
  std::vector<std::uint8_t> out;
  out.reserve(kScreenImageFileBytes);
  out.push_back(kMemoryImageMarker);
  putWord(out, kGraphicsSegment);
  putWord(out, 0);
  putWord(out, static_cast<std::uint16_t>(kImageBytes));
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace celwheel
