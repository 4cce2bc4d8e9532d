#pragma once
// How long each frame shows. GIF frame delays count hundredths of a second: each delay is the step
// between rounded running totals, so the rounding error is carried from frame to frame instead of
// piling up.
#include <optional>
#include <vector>

#include "result/result.h"

namespace celwheel {

// The times of `frameCount` frames from a list of one a frame whose last is repeated, the last
// frame then held for `holdLastMs` if given; a list longer than the frames is refused.
Result<std::vector<int>> frameTimesMs(int frameCount, const std::vector<int>& listMs,
                                      std::optional<int> holdLastMs);

std::vector<int> frameDelaysCs(const std::vector<int>& frameMs);

}  // namespace celwheel
