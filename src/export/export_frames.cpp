/*
 * Copies rectangles of the graphics memory into frames of one-byte colour numbers, with each
 * screen pixel enlarged to a whole block. pixelBlock turns the scale and aspect into the block
 * that screenFrame and panelFrames hand on to cutFrame, which does the pixel work for both.
 */
#include "export/export_frames.h"

#include <algorithm>
#include <cstddef>

#include "layout/screen_layout.h"

namespace celwheel {

PixelBlock pixelBlock(int scale, AspectMode aspect) {
  // At scale 2 the classic block is 10 x 12, so the 320x200 screen becomes 3200x2400, a 4:3
  // picture.
  if (aspect == AspectMode::Classic) return {5 * scale, 6 * scale};
  return {scale, scale};
}

IndexedFrame cutFrame(const GraphicsMemory& memory, Rect area, PixelBlock block) {
  IndexedFrame frame;
  frame.width = area.width() * block.width;
  frame.height = area.height() * block.height;
  frame.indices.resize(static_cast<std::size_t>(frame.width) *
                       static_cast<std::size_t>(frame.height));
  const auto rowBytes = static_cast<std::ptrdiff_t>(frame.width);
  auto out = frame.indices.begin();
  for (int y = area.y1; y <= area.y2; ++y) {
    // One enlarged row, then copies of it for the rest of the block's height.
    const auto rowStart = out;
    for (int x = area.x1; x <= area.x2; ++x) {
      out = std::fill_n(out, block.width, static_cast<std::uint8_t>(memory.pixel(x, y)));
    }
    // The row just drawn counts as the first, so a block 6 high takes 5 copies.
    for (int copy = 1; copy < block.height; ++copy) {
      out = std::copy(rowStart, rowStart + rowBytes, out);
    }
  }
  return frame;
}

IndexedFrame screenFrame(const GraphicsMemory& memory, PixelBlock block) {
  return cutFrame(memory, {0, 0, kScreenWidth - 1, kScreenHeight - 1}, block);
}

std::vector<IndexedFrame> panelFrames(const GraphicsMemory& memory, const FixedTables& tables,
                                      int firstPanel, int lastPanel, PixelBlock block) {
  std::vector<IndexedFrame> frames;
  for (int panel = firstPanel; panel <= lastPanel; ++panel) {
    frames.push_back(cutFrame(memory, panelInside(tables, panel), block));
  }
  return frames;
}

}  // namespace celwheel
