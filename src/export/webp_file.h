#pragma once
// Animated WebP output through libwebp's animation encoder, lossless, so every pixel keeps its
// colour. The encoder may join a frame that changes nothing to the one before, lengthening that
// one's time, so the animation plays as asked with fewer frames.
#include <cstdint>
#include <vector>

#include "export/export_frames.h"
#include "result/result.h"

namespace celwheel {

Result<std::vector<std::uint8_t>> encodeAnimatedWebp(const FrameAnimation& animation);

}  // namespace celwheel
