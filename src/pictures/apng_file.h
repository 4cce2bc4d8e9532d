#pragma once
// Animated PNG: each frame is encoded by libpng as a plain indexed PNG, and its compressed image
// data is then carried in the animation chunks (acTL, fcTL, fdAT), which are ordinary PNG chunks.
// The first frame stays in IDAT, so a viewer that knows no animation shows it as a still picture.
#include <cstdint>
#include <optional>
#include <vector>

#include "machine/colours.h"
#include "result/result.h"

namespace celwheel {

struct AnimatedPng {
  int width = 0;
  int height = 0;
  std::vector<Rgb> palette;
  std::optional<int> transparentIndex;
  std::vector<std::vector<std::uint8_t>> frames;  // each width x height palette entries, row by row
  std::vector<int> delaysMs;                      // one per frame
  int loopPlays = 0;                              // how many times it plays in all; 0 forever
};

Result<std::vector<std::uint8_t>> encodeAnimatedPng(const AnimatedPng& animation);

// A frame's delay as the fraction fcTL holds: milliseconds over 1000, reduced until both fit in
// 16 bits, else the nearest hundredths.
struct DelayFraction {
  int numerator = 0;
  int denominator = 1000;
  friend bool operator==(const DelayFraction&, const DelayFraction&) = default;
};
DelayFraction delayFraction(int delayMs);

}  // namespace celwheel
