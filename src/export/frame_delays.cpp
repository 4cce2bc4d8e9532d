/*
 * Expands a short list of frame times to one per frame, and turns milliseconds into the hundredths
 * that GIF delays use.
 */
#include "export/frame_delays.h"

#include <cstdint>
#include <string>

namespace celwheel {

Result<std::vector<int>> frameTimesMs(int frameCount, const std::vector<int>& listMs,
                                      std::optional<int> holdLastMs) {
  if (listMs.empty() || frameCount < 1) return Problem{Cause::Refused, "no frames to time"};
  if (listMs.size() > static_cast<std::size_t>(frameCount)) {
    return Problem{Cause::Refused, "--frame-ms gives " + std::to_string(listMs.size()) +
                                       " times for " + std::to_string(frameCount) +
                                       (frameCount == 1 ? " frame" : " frames")};
  }
  std::vector<int> times(listMs);
  times.resize(static_cast<std::size_t>(frameCount), listMs.back());
  // Applied after the padding, so it replaces the last frame's time even when the list gave one.
  if (holdLastMs) times.back() = *holdLastMs;
  return times;
}

std::vector<int> frameDelaysCs(const std::vector<int>& frameMs) {
  std::vector<int> delays;
  delays.reserve(frameMs.size());
  // Hundredths from the start to the end of each frame, rounded half up.
  std::int64_t totalMs = 0;
  std::int64_t shownCs = 0;
  for (const int ms : frameMs) {
    totalMs += ms;
    // Rounding the total instead of each time keeps the sum right: three frames of 33 ms reach 33,
    // 66 and 99, rounded to 3, 7 and 10, so the delays are 3, 4 and 3.
    const std::int64_t roundedCs = (totalMs + 5) / 10;
    delays.push_back(static_cast<int>(roundedCs - shownCs));
    shownCs = roundedCs;
  }
  return delays;
}

}  // namespace celwheel
