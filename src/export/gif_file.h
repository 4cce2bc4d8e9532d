#pragma once
// Animated GIF output through giflib: one global palette, full-screen frames, a loop block when
// asked. Transparent frames clear to the background before the next, so none shows through.
#include <cstdint>
#include <vector>

#include "export/export_frames.h"
#include "result/result.h"

namespace celwheel {

Result<std::vector<std::uint8_t>> encodeAnimatedGif(const FrameAnimation& animation);

}  // namespace celwheel
