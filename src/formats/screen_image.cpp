#include "formats/screen_image.h"

#include <algorithm>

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

}  // namespace celwheel

namespace celwheel {

ScreenImageResult decodeScreenImage(const std::vector<std::uint8_t>& file,
                                    const ImageBytes& current) {
  ScreenImageResult result;
  if (file.size() < kScreenImageHeaderBytes) {
    result.error = ScreenImageError::TooShortForHeader;
    return result;
  }
  const std::size_t length =
      static_cast<std::size_t>(file[5]) | (static_cast<std::size_t>(file[6]) << 8);
  const std::size_t wanted = length > kImageBytes ? kImageBytes : length;
  if (file.size() - kScreenImageHeaderBytes < wanted) {
    result.error = ScreenImageError::ShorterThanLength;
    return result;
  }
  result.decoded.image = current;
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(kScreenImageHeaderBytes),
              static_cast<std::ptrdiff_t>(wanted), result.decoded.image.begin());
  result.decoded.loadedBytes = wanted;
  return result;
}

}  // namespace celwheel
