#pragma once
// Animated GIF output through giflib: one global palette, full-screen frames, a loop block when
// asked. Encoded into memory, then written atomically (temporary file, then rename).
#include <array>
#include <string>
#include <vector>

#include "export/export_frames.h"
#include "machine/colours.h"
#include "result/result.h"

namespace celwheel {

struct GifAnimation {
  std::array<Rgb, 4> colours{};      // colour numbers 0..3
  std::vector<IndexedFrame> frames;  // all of one size
  std::vector<int> delaysCs;         // one per frame, in hundredths of a second
  int loopPlays = 0;                 // how many times it plays in all; 0 loops forever
};

Result<void> writeAnimatedGif(const std::string& path, const GifAnimation& animation);

}  // namespace celwheel
