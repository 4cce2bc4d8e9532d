/*
 * Picks the part of the screen worth showing, cuts it out and resizes it by nearest pixel to the
 * size fittedSize gives. The pixels stay palette indices throughout, so no new colours arise.
 */
#include "export/thumbnail.h"

#include "export/fit_picture.h"
#include "layout/screen_layout.h"

namespace celwheel {

Rect thumbnailArea(const GraphicsMemory& memory, const FixedTables& tables) {
  // Panels are numbered from 1, and the lowest one with a drawing wins.
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    const Rect inside = panelInside(tables, panel);
    if (anythingDrawn(memory, inside)) return inside;
  }
  if (anythingDrawn(memory, kEditCellInside)) return kEditCellInside;
  return {0, 0, kScreenWidth - 1, kScreenHeight - 1};
}

IndexedFrame resizeNearest(const IndexedFrame& frame, int width, int height) {
  IndexedFrame out{width, height, {}};
  out.indices.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Dividing after multiplying rounds down, so the row stays below frame.height: 2 rows enlarged
    // to 4 read 0, 0, 1, 1, and 5 shrunk to 2 read 0 and 2.
    const auto row = static_cast<std::size_t>(std::int64_t{y} * frame.height / height) *
                     static_cast<std::size_t>(frame.width);
    for (int x = 0; x < width; ++x) {
      out.indices.push_back(
          frame.indices[row + static_cast<std::size_t>(std::int64_t{x} * frame.width / width)]);
    }
  }
  return out;
}

IndexedFrame thumbnailFrame(const GraphicsMemory& memory, const FixedTables& tables, int side) {
  const IndexedFrame whole = cutFrame(memory, thumbnailArea(memory, tables), {1, 1});
  const PictureSize size = fittedSize({whole.width, whole.height}, side);
  return resizeNearest(whole, size.width, size.height);
}

}  // namespace celwheel
