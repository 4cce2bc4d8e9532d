#pragma once
#include "editor/editor.h"
#include "layout/screen_layout.h"

namespace celwheel {

// Graphics mode, the cursor arrow image, a clear screen, then the frames.
void setUpWorkScreen(Editor& editor);
// The fourteen panel frames in colour 3 and the edit cell frame in colour 1.
void drawFrames(Editor& editor);

}  // namespace celwheel
