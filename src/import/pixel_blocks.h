#pragma once
// Pictures drawn with each pixel as a block of whole pixels, as `celwheel export --scale N` (N x N)
// and `--aspect` (5N x 6N) draw them: the block is found from the sizes, and the picture taken
// back to one pixel a block, so that an exported picture imports at its own size.
#include <optional>
#include <vector>

#include "import/frame_placement.h"

namespace celwheel {

inline constexpr int kMostBlockScale = 8;  // the largest scale an export draws

struct Unblocked {
  std::vector<Argb> pixels;  // row by row
  int width = 0;
  int height = 0;
  int blockWidth = 1;  // the frame's pixels a pixel of this one stands for
  int blockHeight = 1;
  [[nodiscard]] Point inFrame(Point at) const { return {at.x * blockWidth, at.y * blockHeight}; }
  [[nodiscard]] FrameView view(Point origin = {}) const {
    return {pixels.data(), width, height, width, origin};
  }
};

// `frame` at one pixel a block, for the smallest block that brings it within `width` x `height`
// (exactly that size when `exact`) and in which every block is one colour; nullopt when none does.
std::optional<Unblocked> unblock(const FrameView& frame, int width, int height, bool exact);

}  // namespace celwheel
