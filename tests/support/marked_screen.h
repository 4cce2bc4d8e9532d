#pragma once
// A work screen whose panels can be told apart, for tests of the commands that move pictures in
// and out of the editor.
#include "layout/fixed_tables.h"
#include "machine/graphics_memory.h"

namespace celwheel::testing {

// Frames in colour 3, each inside with colour 1 in its top-left corner, colour 2 in its
// bottom-right corner and, on inside row i for panel i, a bar of 3 * i pixels in colour 3. The edit
// cell inside is colour 2, so a whole-screen export shows it.
GraphicsMemory markedScreen(const FixedTables& tables);

}  // namespace celwheel::testing
