#pragma once
// GIF frame delays count hundredths of a second. Each delay is the step between rounded running
// totals, so the rounding error is carried from frame to frame instead of piling up.
#include <vector>

namespace celwheel {

std::vector<int> frameDelaysCs(int frameCount, int frameMs);

}  // namespace celwheel
