#pragma once
// The pixels of the edit cell's inside that a tool changes, kept in the graphics memory's own
// interleaved layout: a preview toggles by exclusive or and a commit lands in one pass over the
// cell's bytes, and nothing outside the cell can ever be touched. Tools draw with the platform's
// primitives into a scratch memory and take from it what falls inside the cell.
#include "layout/screen_layout.h"
#include "machine/graphics.h"
#include "machine/graphics_memory.h"

namespace celwheel {

// A scratch memory and the primitives over it; what it holds outside the cell never matters.
struct Scratch {
  Scratch() : graphics(memory) {}
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // Every pixel colour 0, the current colour 3: ready for a shape drawn in the default colour.
  void clear();
  // A copy of `picture`, to draw on as the picture itself would be drawn on.
  void copy(const GraphicsMemory& picture);

  GraphicsMemory memory;
  Graphics graphics;
};

class CellMask {
 public:
  void clear() { bits_.fill(0); }
  [[nodiscard]] bool empty() const;

  // Adds (by exclusive or) every pixel inside the cell that `drawn` does not hold as colour 0.
  void addDrawn(const GraphicsMemory& drawn);
  // Adds every pixel inside the cell whose colour in `drawn` passes `covered`.
  template <class Covered>
  void addWhere(const GraphicsMemory& drawn, Covered covered) {
    for (int y = kEditCellInside.y1; y <= kEditCellInside.y2; ++y)
      for (int x = kEditCellInside.x1; x <= kEditCellInside.x2; ++x)
        if (covered(drawn.pixel(x, y))) flip(x, y, 3);
  }
  // Adds, inside the cell, what turns `from` into `to`: toggling then shows `to` exactly.
  void addDifference(const GraphicsMemory& from, const GraphicsMemory& to);

  // Exclusive or of the mask onto `picture`: a second toggle puts it back.
  void toggle(GraphicsMemory& picture) const;
  // The pixels the mask covers become `colour`.
  void paint(GraphicsMemory& picture, int colour) const;

  [[nodiscard]] bool covers(int x, int y) const;

 private:
  void flip(int x, int y, int bits);

  ImageBytes bits_{};
};

// The pixels inside the cell of `from` replace those of `to`; the rest of `to` stays.
void copyCellInside(const GraphicsMemory& from, GraphicsMemory& to);

}  // namespace celwheel
