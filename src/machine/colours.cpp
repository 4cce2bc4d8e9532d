/*
 * Holds the sixteen RGB values and picks from them the four that a graphics screen shows.
 */
#include "machine/colours.h"

namespace celwheel {

const std::array<Rgb, 16> kStandardColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

std::array<Rgb, 4> graphicsColours(int background, int palette) {
  // Normal-intensity forms: palette 0 is green, red, brown; palette 1 cyan, magenta, light grey.
  constexpr int kPalette0[3] = {2, 4, 6};
  constexpr int kPalette1[3] = {3, 5, 7};
  // Only the low bit chooses, so palette 2 acts as 0 and 3 as 1.
  const int* chosen = (palette & 1) != 0 ? kPalette1 : kPalette0;
  // The mask keeps the index within the table: background 17 shows as colour 1.
  return {kStandardColours[static_cast<std::size_t>(background & 15)],
          kStandardColours[static_cast<std::size_t>(chosen[0])],
          kStandardColours[static_cast<std::size_t>(chosen[1])],
          kStandardColours[static_cast<std::size_t>(chosen[2])]};
}

}  // namespace celwheel
