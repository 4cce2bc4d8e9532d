#pragma once
// PNG pictures read in through libpng's simplified reader, whatever their colour type, bit depth or
// gamma, as 8-bit sRGB 0xAARRGGBB pixels. The size is checked before anything is allocated, so a
// damaged or hostile file costs a message, not the machine.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "machine/colours.h"
#include "result/result.h"

namespace celwheel {

inline constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{1} << 24;

// Whether a picture of this size may be read.
Result<void> checkPictureSize(std::uint64_t width, std::uint64_t height);

struct ArgbPicture {
  int width = 0;
  int height = 0;
  std::vector<Argb> pixels;  // row by row
};

// The picture, or why the bytes are not a usable PNG picture.
Result<ArgbPicture> readPngPicture(std::span<const std::uint8_t> bytes);

}  // namespace celwheel
