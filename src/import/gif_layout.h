#pragma once
// The layout of a GIF file as players take it, found by walking its blocks without decoding a
// pixel: the picture is the union of the logical screen and every frame's rectangle (a screen
// declared 0x0, or smaller than its frames, still shows them whole), and a file that stops cleanly
// after its last frame's data, without the trailer or the last block terminator, still plays.
#include <cstdint>
#include <span>
#include <string_view>

namespace celwheel {

struct GifLayout {
  int width = 0;  // the picture, from 0,0 to the furthest right and bottom edge
  int height = 0;
  // The bytes a file cut short after complete blocks lacks, to be read after it: nothing, the
  // trailer, or a block terminator and the trailer.
  std::string_view missingEnd;
};

// Stops quietly at anything it does not understand, leaving the decoder to say what is wrong.
GifLayout gifLayout(std::span<const std::uint8_t> bytes);

}  // namespace celwheel
