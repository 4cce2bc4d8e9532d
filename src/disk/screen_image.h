#pragma once
// The screen image file: a 7-byte header (marker FDh, segment B800h, offset 0, length 4000h, all
// little-endian) followed by the 16384-byte graphics memory image.
#include <cstdint>
#include <vector>

#include "platform/graphics_memory.h"

namespace celwheel {

inline constexpr std::size_t kScreenImageHeaderBytes = 7;
inline constexpr std::size_t kScreenImageFileBytes = kScreenImageHeaderBytes + kImageBytes;
inline constexpr std::uint8_t kMemoryImageMarker = 0xFD;
inline constexpr std::uint16_t kGraphicsSegment = 0xB800;

std::vector<std::uint8_t> encodeScreenImage(const ImageBytes& image);

}  // namespace celwheel
