#pragma once
// Colour-number frames cut from the graphics memory and enlarged by whole pixel blocks. Scaling
// works on colour numbers, so every output pixel is exactly one of the four colours.
#include <array>
#include <cstdint>
#include <vector>

#include "export/export_options.h"
#include "layout/fixed_tables.h"
#include "machine/colours.h"
#include "machine/geometry.h"
#include "machine/graphics_memory.h"

namespace celwheel {

struct IndexedFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // colour numbers 0..3, row by row
};

// The block one screen pixel becomes.
struct PixelBlock {
  int width = 1;
  int height = 1;
};
PixelBlock pixelBlock(int scale, AspectMode aspect);

// The inclusive rectangle `area` of the screen, each pixel drawn as `block`.
IndexedFrame cutFrame(const GraphicsMemory& memory, Rect area, PixelBlock block);

// The whole 320x200 screen.
IndexedFrame screenFrame(const GraphicsMemory& memory, PixelBlock block);

// The insides of panels first..last, one frame each, in that order.
std::vector<IndexedFrame> panelFrames(const GraphicsMemory& memory, const FixedTables& tables,
                                      int firstPanel, int lastPanel, PixelBlock block);

// Frames with what they need to play: the four colours, how long each shows, how often it plays.
struct FrameAnimation {
  std::array<Rgb, 4> colours{};  // colour numbers 0..3
  Transparency transparency = Transparency::None;
  std::vector<IndexedFrame> frames;  // all of one size
  std::vector<int> timesMs;          // one per frame
  int loopPlays = 0;                 // how many times it plays in all; 0 loops forever
};

}  // namespace celwheel
