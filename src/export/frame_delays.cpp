#include "export/frame_delays.h"

#include <cstdint>

namespace celwheel {

namespace {
// Hundredths from the start of the animation to the end of `frames` frames, rounded half up.
std::int64_t roundedTotalCs(int frames, int frameMs) {
  return (static_cast<std::int64_t>(frames) * frameMs + 5) / 10;
}
}  // namespace

std::vector<int> frameDelaysCs(int frameCount, int frameMs) {
  std::vector<int> delays;
  delays.reserve(static_cast<std::size_t>(frameCount > 0 ? frameCount : 0));
  for (int i = 0; i < frameCount; ++i) {
    delays.push_back(static_cast<int>(roundedTotalCs(i + 1, frameMs) - roundedTotalCs(i, frameMs)));
  }
  return delays;
}

}  // namespace celwheel
