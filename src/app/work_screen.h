#pragma once
#include "app/editor.h"
#include "platform/geometry.h"

namespace celwheel {

inline constexpr Rect kEditCellInside{131, 71, 189, 129};
inline constexpr Rect kEditCellFrame{130, 70, 190, 130};
inline constexpr int kPanelFrameSize = 60;  // a frame spans PanelX..PanelX + 60

// Inside and frame of panel i (1..14).
Rect panelInside(const FixedTables& tables, int panel);
Rect panelFrame(const FixedTables& tables, int panel);

// Graphics mode, the cursor arrow image, a clear screen, then the frames.
void setUpWorkScreen(Editor& editor);
// The fourteen panel frames in colour 3 and the edit cell frame in colour 1.
void drawFrames(Editor& editor);

}  // namespace celwheel
