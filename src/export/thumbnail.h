#pragma once
// What a file manager shows for an animation: its first panel with anything drawn in it, else the
// edit cell if anything is drawn there, else the whole screen; enlarged or shrunk pixel for pixel
// (each new pixel one of the old ones) to fill the square, so a small drawing stays sharp.
#include "export/export_frames.h"

namespace celwheel {

// The part of the screen the thumbnail shows.
Rect thumbnailArea(const GraphicsMemory& memory, const FixedTables& tables);

// `frame` resized to width x height by taking, for every new pixel, the old pixel it falls on.
IndexedFrame resizeNearest(const IndexedFrame& frame, int width, int height);

// The thumbnail area, resized to the largest size with its aspect that fits in side x side: the
// whole square for a panel or the edit cell.
IndexedFrame thumbnailFrame(const GraphicsMemory& memory, const FixedTables& tables, int side);

}  // namespace celwheel
