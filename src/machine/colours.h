#pragma once
// The 16 standard colours of the colour graphics adapter and the two four-colour palettes.
#include <array>
#include <cstdint>

namespace celwheel {

using Rgb = std::uint32_t;   // 0xRRGGBB
using Argb = std::uint32_t;  // 0xAARRGGBB, as pictures are read in

extern const std::array<Rgb, 16> kStandardColours;

// What colour numbers 0..3 show: 0 is the background colour (low four bits count), 1..3 come from
// palette 0 (green, red, brown) or palette 1 (cyan, magenta, light grey) by the palette's low bit.
std::array<Rgb, 4> graphicsColours(int background, int palette);

}  // namespace celwheel
