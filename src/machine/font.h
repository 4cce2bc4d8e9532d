#pragma once
// 8x8 glyphs of code page 437: one byte a row, top row first, leftmost pixel in bit 7.
#include <array>
#include <cstdint>

namespace celwheel {

using Glyph = std::array<std::uint8_t, 8>;

extern const std::array<Glyph, 256> kFontCp437;

}  // namespace celwheel
