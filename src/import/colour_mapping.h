#pragma once
// Source colours onto the four screen colours. A colour that is one of the four takes its number;
// any other takes the number of the nearest in CIELAB, where distance follows what the eye sees
// (raw RGB distance sends greys and blues to colours that look nothing like them). Pixels less
// than half opaque count as transparent and take colour 0, the background.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "machine/colours.h"

namespace celwheel {

inline constexpr Argb kOpaque = 0xFF000000;

[[nodiscard]] constexpr bool isTransparent(Argb pixel) {
  return (pixel >> 24) < 0x80;
}
[[nodiscard]] constexpr Rgb rgbOf(Argb pixel) {
  return pixel & 0xFFFFFF;
}

// The colour number (0..3) `colour` is shown as. Where two screen colours are the same (a
// background equal to a palette colour) the lower number is taken.
int nearestScreenColour(Rgb colour, const std::array<Rgb, 4>& screen);

// The same for a source pixel, transparency included; nullopt for an opaque pixel that is not
// exactly one of the four when only exact colours are wanted.
std::optional<int> screenColourOf(Argb pixel, const std::array<Rgb, 4>& screen, bool exactOnly);

// "#RRGGBB".
std::string colourName(Rgb colour);

// Maps pixels and remembers which source colours it met, in the order it met them, so the mapping
// can be shown to the user.
class ColourMapper {
 public:
  ColourMapper(const std::array<Rgb, 4>& screen, bool exactOnly)
      : screen_(screen), exactOnly_(exactOnly) {}

  std::optional<int> map(Argb pixel);

  // One line: each source colour met and the number it took, "~" marking a nearest match.
  [[nodiscard]] std::string describe() const;

 private:
  struct Met {
    Rgb colour;
    int number;
  };
  std::array<Rgb, 4> screen_;
  bool exactOnly_;
  bool metTransparent_ = false;
  std::unordered_map<Rgb, std::optional<int>> known_;
  std::vector<Met> met_;
};

}  // namespace celwheel
