/*
 * Wraps the graphics memory in a short header for a file, and gives back a view of the image bytes
 * from such a file.
 */
#include "formats/screen_image.h"

namespace celwheel {

namespace {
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

Result<std::span<const std::uint8_t>> screenImageBytes(std::span<const std::uint8_t> file) {
  if (file.size() < kScreenImageHeaderBytes) {
    return Problem{Cause::Damaged, "is not a screen image file: too short for its header"};
  }
  // The length sits after the marker, segment and offset, 1 + 2 + 2 bytes, low byte first: 00 40
  // reads as 4000h, or 16384.
  const std::size_t length =
      static_cast<std::size_t>(file[5]) | (static_cast<std::size_t>(file[6]) << 8);
  const std::size_t wanted = length > kImageBytes ? kImageBytes : length;
  // The header size was checked above, so the subtraction cannot wrap.
  if (file.size() - kScreenImageHeaderBytes < wanted) {
    return Problem{Cause::Damaged, "is shorter than its header says"};
  }
  return file.subspan(kScreenImageHeaderBytes, wanted);
}

}  // namespace celwheel
