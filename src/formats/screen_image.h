#pragma once
// The screen image file: a 7-byte header (marker FDh, segment B800h, offset 0, length 4000h, all
// little-endian) followed by the 16384-byte graphics memory image.
#include <cstdint>
#include <span>
#include <vector>

#include "machine/graphics_memory.h"
#include "result/result.h"

namespace celwheel {

inline constexpr std::size_t kScreenImageHeaderBytes = 7;
inline constexpr std::size_t kScreenImageFileBytes = kScreenImageHeaderBytes + kImageBytes;
inline constexpr std::uint8_t kMemoryImageMarker = 0xFD;
inline constexpr std::uint16_t kGraphicsSegment = 0xB800;

std::vector<std::uint8_t> encodeScreenImage(const ImageBytes& image);

// The image bytes of a screen image file, to go into the graphics memory from offset 0: at most
// 16384 of them, a view into `file`. The whole file is checked before anything is used: a file
// too short for its header, or shorter than its length word says, is Damaged; a length word above
// 16384 gives 16384 bytes; bytes after the image are ignored. A problem's text is said of the
// file and follows its name ("is shorter than its header says").
Result<std::span<const std::uint8_t>> screenImageBytes(std::span<const std::uint8_t> file);

}  // namespace celwheel
