#pragma once
// Where things sit on the work screen: the edit cell and the fourteen panels, and their frames.
// Geometry and the frame drawing, so the export and import commands share them with the editor
// without pulling the editor in.
#include <optional>
#include <string>

#include "layout/fixed_tables.h"
#include "machine/geometry.h"
#include "machine/graphics.h"
#include "machine/graphics_memory.h"

namespace celwheel {

inline constexpr int kCellSize = 59;  // inside of a panel or of the edit cell

inline constexpr Rect kEditCellInside{131, 71, 189, 129};
inline constexpr Rect kEditCellFrame{130, 70, 190, 130};
inline constexpr int kPanelFrameSize = 60;  // a frame spans PanelX..PanelX + 60
// Where the cursor arrow is drawn, before any frame, to be captured.
inline constexpr Rect kCursorArrowArea{0, 0, 6, 6};

// Inside and frame of panel i (1..14).
Rect panelInside(const FixedTables& tables, int panel);
Rect panelFrame(const FixedTables& tables, int panel);
// The panel whose frame holds `at`; nullopt elsewhere.
std::optional<int> panelAt(const FixedTables& tables, Point at);

// What the legend beside the screen calls panel i.
std::string panelWords(int panel);

// Whether any pixel of `area` is not colour 0.
bool anythingDrawn(const GraphicsMemory& memory, Rect area);

// The panels from the first to the last with anything drawn inside; nullopt when all are empty.
struct PanelSpan {
  int first = 1;
  int last = kPanelCount;
};
std::optional<PanelSpan> drawnPanels(const GraphicsMemory& memory, const FixedTables& tables);

// The fourteen panel frames in colour 3 and the edit cell frame in colour 1, as the editor's
// set-up draws them.
void drawWorkScreenFrames(Graphics& graphics, const FixedTables& tables);

}  // namespace celwheel
