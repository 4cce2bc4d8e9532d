/*
 * Shrinks a picture whose pixels were drawn as equal blocks back to one pixel a block. The table
 * of block sizes is built at compile time, smallest area first; unblock walks it, passes over
 * sizes that do not divide the frame or miss the wanted size, and has takeBlocks compare pixels
 * until one size holds.
 */
#include "import/pixel_blocks.h"

#include <algorithm>
#include <array>

namespace celwheel {

namespace {

struct BlockSize {
  int width;
  int height;
};

constexpr std::size_t kBlockCount = std::size_t{2} * kMostBlockScale;

// N x N and 5N x 6N, smallest first.
constexpr std::array<BlockSize, kBlockCount> kBlocks = [] {
  std::array<BlockSize, kBlockCount> blocks{};
  for (int n = 1; n <= kMostBlockScale; ++n) {
    const auto at = static_cast<std::size_t>(n - 1) * 2;
    blocks[at] = {n, n};
    blocks[at + 1] = {5 * n, 6 * n};
  }
  // Areas are n*n and 30*n*n, never equal, so the order is fixed: 5x6 (30) falls between 5x5 (25)
  // and 6x6 (36).
  std::sort(blocks.begin(), blocks.end(), [](const BlockSize& a, const BlockSize& b) {
    return a.width * a.height < b.width * b.height;
  });
  return blocks;
}();

// Every block of `block`'s size one colour: the picture at one pixel a block.
std::optional<Unblocked> takeBlocks(const FrameView& frame, BlockSize block) {
  Unblocked small{
      {}, frame.width / block.width, frame.height / block.height, block.width, block.height};
  small.pixels.reserve(static_cast<std::size_t>(small.width) *
                       static_cast<std::size_t>(small.height));
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      const Argb colour = frame.at(x * block.width, y * block.height);
      for (int dy = 0; dy < block.height; ++dy) {
        for (int dx = 0; dx < block.width; ++dx) {
          if (frame.at(x * block.width + dx, y * block.height + dy) != colour) return std::nullopt;
        }
      }
      small.pixels.push_back(colour);
    }
  }
  return small;
}

}  // namespace

std::optional<Unblocked> unblock(const FrameView& frame, int width, int height, bool exact) {
  for (const BlockSize& block : kBlocks) {
    // Without a remainder, takeBlocks reads only whole blocks inside the frame. A 1600x1200 frame
    // wanted at exactly 320x200 gets past this and the size test only with 5x6.
    if (frame.width % block.width != 0 || frame.height % block.height != 0) continue;
    const int across = frame.width / block.width;
    const int down = frame.height / block.height;
    const bool fits = exact ? across == width && down == height : across <= width && down <= height;
    if (!fits) continue;
    if (std::optional<Unblocked> small = takeBlocks(frame, block)) return small;
  }
  return std::nullopt;
}

}  // namespace celwheel
