#pragma once
// Animated GIFs read through giflib, frame by frame as a player shows them, into 0xAARRGGBB pixels.
// Sizes are checked before anything is allocated, and only the frames that are used are decoded.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "import/colour_mapping.h"
#include "import/frame_placement.h"

namespace celwheel {

// Takes each frame as a player shows it (later frames drawn over earlier ones as the file says);
// an empty return goes on, anything else stops with that problem.
using FrameSink = std::function<std::string(const FrameView& frame)>;

struct GifReading {
  int frameCount = 0;  // every frame in the file, also those beyond `maxFrames`
  std::string problem;
};

// Shows the first `maxFrames` frames to `sink`; the rest are counted, not decoded.
GifReading readGifFrames(std::span<const std::uint8_t> bytes, int maxFrames, const FrameSink& sink);

}  // namespace celwheel
