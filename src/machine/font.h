#pragma once
// 8x8 glyphs of code page 437: one byte a row, top row first, leftmost pixel in bit 7.
#include <array>
#include <cstdint>

namespace celwheel {

inline constexpr int kGlyphSize = 8;

using Glyph = std::array<std::uint8_t, kGlyphSize>;

extern const std::array<Glyph, 256> kFontCp437;

// Calls plot(x, y, set) for each pixel of the glyph, row by row from the top left; `set` is true
// for the character's own pixels, false for its background.
template <typename Plot>
void forEachGlyphPixel(const Glyph& glyph, Plot plot) {
  for (int y = 0; y < kGlyphSize; ++y) {
    const std::uint8_t row = glyph[static_cast<std::size_t>(y)];
    for (int x = 0; x < kGlyphSize; ++x) plot(x, y, ((row >> (kGlyphSize - 1 - x)) & 1) != 0);
  }
}

}  // namespace celwheel
