#pragma once
// The screen image file: a 7-byte header (marker FDh, segment B800h, offset 0, length 4000h, all
// little-endian) followed by the 16384-byte graphics memory image.
#include <cstdint>
#include <vector>

#include "machine/graphics_memory.h"

namespace celwheel {

inline constexpr std::size_t kScreenImageHeaderBytes = 7;
inline constexpr std::size_t kScreenImageFileBytes = kScreenImageHeaderBytes + kImageBytes;
inline constexpr std::uint8_t kMemoryImageMarker = 0xFD;
inline constexpr std::uint16_t kGraphicsSegment = 0xB800;

std::vector<std::uint8_t> encodeScreenImage(const ImageBytes& image);

}  // namespace celwheel

namespace celwheel {

// A screen image file read back: the bytes to put into the graphics memory from offset 0.
struct DecodedScreenImage {
  ImageBytes image{};
  std::size_t loadedBytes = 0;  // how many image bytes the file supplied (at most 16384)
};

enum class ScreenImageError { None, TooShortForHeader, ShorterThanLength };

struct ScreenImageResult {
  ScreenImageError error = ScreenImageError::None;
  DecodedScreenImage decoded;
};

// Checks the whole file before anything is used: a file shorter than its length word says is
// refused; a length word above 16384 loads 16384 bytes; bytes after the image are ignored. Image
// bytes the file does not supply are taken from `current` (the memory as it is).
ScreenImageResult decodeScreenImage(const std::vector<std::uint8_t>& file,
                                    const ImageBytes& current);

}  // namespace celwheel
