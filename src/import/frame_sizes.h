#pragma once
// Frames taken at another size before they are placed: one drawn with each pixel as a block of
// whole pixels, as `celwheel export --scale N` (N x N) and `--aspect` (5N x 6N) draw it, back at
// one pixel a block, the block found from the sizes, so that an exported picture imports at its
// own size; and one larger than a panel shrunk to fit it, keeping its shape.
#include <optional>
#include <vector>

#include "import/frame_placement.h"

namespace celwheel {

inline constexpr int kMostBlockScale = 8;  // the largest scale an export draws

struct ResizedFrame {
  std::vector<Argb> pixels;  // row by row
  int width = 0;
  int height = 0;
  std::vector<int> columns;  // the frame's column each column is taken from
  std::vector<int> rows;     // and its row, each row's
  // Where a pixel of this one was taken from in the frame.
  [[nodiscard]] Point inFrame(Point at) const {
    return {columns[static_cast<std::size_t>(at.x)], rows[static_cast<std::size_t>(at.y)]};
  }
  [[nodiscard]] FrameView view() const { return {pixels.data(), width, height, width, {}}; }
};

// `frame` at one pixel a block, for the smallest block that brings it within `width` x `height`
// (exactly that size when `exact`) and in which every block is one colour; nullopt when none does.
std::optional<ResizedFrame> unblock(const FrameView& frame, int width, int height, bool exact);

// `frame` shrunk to fit in `side` x `side`, keeping its shape (at least one pixel each way): each
// pixel is the one at the middle of those it stands for, so that no colour is made up.
ResizedFrame shrinkToFit(const FrameView& frame, int side);

}  // namespace celwheel
