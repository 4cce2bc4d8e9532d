/*
 * Resizes by choosing source columns and rows: unblock picks the first of each block, shrinkToFit
 * the middle of each share, and both hand the lists to taken, which copies the pixels where they
 * cross. The lists stay in the result, so inFrame can trace a pixel back.
 */
#include "import/frame_sizes.h"

#include <algorithm>
#include <array>
#include <cstdint>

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
  // Order by area decides which block unblock finds first: 1 x 1 leads, so a frame that already
  // fits comes back unchanged, and 5 x 5 (25) is tried before 5 x 6 (30).
  std::sort(blocks.begin(), blocks.end(), [](const BlockSize& a, const BlockSize& b) {
    return a.width * a.height < b.width * b.height;
  });
  return blocks;
}();

// The pixels of `frame` at `columns` x `rows`.
ResizedFrame taken(const FrameView& frame, std::vector<int> columns, std::vector<int> rows) {
  // A braced list is evaluated left to right, so the sizes are read before the vectors are moved
  // away.
  ResizedFrame resized{{},
                       static_cast<int>(columns.size()),
                       static_cast<int>(rows.size()),
                       std::move(columns),
                       std::move(rows)};
  resized.pixels.reserve(resized.columns.size() * resized.rows.size());
  for (const int y : resized.rows) {
    for (const int x : resized.columns) resized.pixels.push_back(frame.at(x, y));
  }
  return resized;
}

// `count` places `step` apart from `first`.
std::vector<int> spaced(int count, int first, int step) {
  std::vector<int> places(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) places[static_cast<std::size_t>(i)] = first + i * step;
  return places;
}

// Every block of `block`'s size one colour.
bool evenBlocks(const FrameView& frame, BlockSize block) {
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (frame.at(x, y) != frame.at(x - x % block.width, y - y % block.height)) return false;
    }
  }
  return true;
}

// The middle of each of `count` equal parts of `length` pixels.
std::vector<int> middles(int count, int length) {
  std::vector<int> places(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // (2i + 1) / 2 is the middle of part i; three places in ten pixels give 10/6, 30/6 and 50/6,
    // that is 1, 5 and 8.
    places[static_cast<std::size_t>(i)] =
        static_cast<int>((std::int64_t{2} * i + 1) * length / (std::int64_t{2} * count));
  }
  return places;
}

}  // namespace

std::optional<ResizedFrame> unblock(const FrameView& frame, int width, int height, bool exact) {
  for (const BlockSize& block : kBlocks) {
    if (frame.width % block.width != 0 || frame.height % block.height != 0) continue;
    const int across = frame.width / block.width;
    const int down = frame.height / block.height;
    const bool fits = exact ? across == width && down == height : across <= width && down <= height;
    if (!fits || !evenBlocks(frame, block)) continue;
    return taken(frame, spaced(across, 0, block.width), spaced(down, 0, block.height));
  }
  return std::nullopt;
}

ResizedFrame shrinkToFit(const FrameView& frame, int side) {
  const std::int64_t longer = std::max(frame.width, frame.height);
  const auto fitted = [&](int length) {
    // A frame that fits keeps its size, and middles then yields every place in order.
    if (longer <= side) return length;
    // Rounded to nearest: 200 x 100 into 59 gives 59 and (5900 + 100) / 200 = 30. A 1000 x 1 frame
    // would get height 0, so max keeps one row.
    return std::max(1, static_cast<int>((length * std::int64_t{side} + longer / 2) / longer));
  };
  return taken(frame, middles(fitted(frame.width), frame.width),
               middles(fitted(frame.height), frame.height));
}

}  // namespace celwheel
