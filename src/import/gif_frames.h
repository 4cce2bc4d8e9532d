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
#include "result/result.h"

namespace celwheel {

// Takes each frame as a player shows it (later frames drawn over earlier ones as the file says);
// a problem stops the reading with it.
using FrameSink = std::function<Result<void>(const FrameView& frame)>;

// Shows the first `maxFrames` frames to `sink`; the rest are counted, not decoded. The count of
// every frame in the file, also those beyond `maxFrames`.
Result<int> readGifFrames(std::span<const std::uint8_t> bytes, int maxFrames,
                          const FrameSink& sink);

}  // namespace celwheel
