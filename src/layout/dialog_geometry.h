#pragma once
// Where the dialogs and the toolbar sit on the screen, in one table: the inside of every box a
// dialog opens (its border lies one pixel outside), the text rows and columns written in them
// (1-based cells of the 40 x 25 text grid, 8 x 8 pixels each), and the toolbar's grid. The block
// buffers that save what a box or the toolbar covers are sized from here.
#include <array>
#include <cstdint>
#include <optional>

#include "machine/geometry.h"

namespace celwheel {

// ---- the boxes ----

// The row of the one-line boxes below the toolbar, and the first row of the two-line ones.
inline constexpr int kBoxTextRow = 7;

// The one-line box at the right: the name entry, the load chooser and the clear-screen prompt.
inline constexpr Rect kRightBoxInside{174, 46, 313, 56};
inline constexpr Rect kDiskModeBoxInside{190, 46, 313, 56};
// The one-line box of the longer questions: exit, leave without saving, restore unsaved work.
inline constexpr Rect kLongQuestionInside{110, 46, 313, 56};
inline constexpr Rect kReplacePromptInside{62, 46, 313, 56};
inline constexpr Rect kStartingPanelPromptInside{110, 46, 257, 56};
inline constexpr Rect kEndingPanelPromptInside{110, 46, 241, 56};
inline constexpr Rect kRepeatPromptInside{110, 46, 281, 56};
inline constexpr Rect kSpeedPromptInside{110, 46, 289, 56};
// The two-line boxes: a refusal, and the playback's panel range error.
inline constexpr Rect kRefusalBoxInside{62, 46, 249, 64};
inline constexpr Rect kRangeErrorInside{38, 46, 265, 64};
// The timed boxes in the middle of the screen, their one line at row 13, column 13.
inline constexpr Rect kLoadedBoxInside{94, 94, 225, 104};
inline constexpr Rect kSavedBoxInside{94, 94, 217, 104};
inline constexpr int kMiddleBoxRow = 13;
inline constexpr int kMiddleBoxColumn = 13;

// Every box a dialog opens; one is open at a time.
inline constexpr std::array kBoxInsides{
    kRightBoxInside,          kDiskModeBoxInside,  kLongQuestionInside, kStartingPanelPromptInside,
    kEndingPanelPromptInside, kRepeatPromptInside, kSpeedPromptInside,  kRefusalBoxInside,
    kRangeErrorInside,        kLoadedBoxInside,    kSavedBoxInside,     kReplacePromptInside,
};

// A box with its border: what opening it covers.
constexpr Rect withBorder(Rect inside) {
  return {inside.x1 - 1, inside.y1 - 1, inside.x2 + 1, inside.y2 + 1};
}

// What the block saved under a box holds: as wide as the widest box, the replace question, and as
// tall as the tallest, the two-line ones, each with its border.
inline constexpr Rect kLargestBox{0, 0, withBorder(kReplacePromptInside).width() - 1,
                                  withBorder(kRefusalBoxInside).height() - 1};

// ---- the text in them ----

// The name entry and the load chooser: the label, then up to eight letters from column 32 on.
inline constexpr int kNameLabelColumn = 23;
inline constexpr int kNameFirstColumn = 32;
inline constexpr int kNameLastColumn = 39;
inline constexpr int kNameLetters = kNameLastColumn - kNameFirstColumn + 1;
// The disk mode box: its label, and "Save" or "Load".
inline constexpr int kDiskModeLabelColumn = 25;
inline constexpr int kDiskModeValueColumn = 36;
// The Yes/No prompts: the question, which ends in the answer, and the answer's own column.
inline constexpr int kClearQuestionColumn = 23;
inline constexpr int kLongQuestionColumn = 15;
inline constexpr int kReplaceQuestionColumn = 9;
inline constexpr int kAnswerColumn = 37;
// The number prompts: the label, then the value.
inline constexpr int kPromptLabelColumn = 15;
inline constexpr int kStartingPanelValueColumn = 30;
inline constexpr int kEndingPanelValueColumn = 28;
inline constexpr int kRepeatValueColumn = 31;
inline constexpr int kSpeedValueColumn = 32;
// A refusal's two lines are centred in the 23 columns from column 9.
inline constexpr int kRefusalFirstColumn = 9;
inline constexpr int kRefusalColumns = 23;
// The panel range error's two lines.
inline constexpr int kRangeErrorFirstColumn = 6;
inline constexpr int kRangeErrorSecondColumn = 11;

// ---- the toolbar ----

// The strip the toolbar covers, and the framed box inside it.
inline constexpr Rect kToolbarArea{40, 0, 280, 40};
inline constexpr Rect kToolbarInside{41, 1, 279, 39};
inline constexpr int kToolbarBorder = 3;
// Its 24 slots: 12 across and 2 down, 20 pixels apart, sharing their grid lines.
inline constexpr int kToolbarSlotSize = 20;
inline constexpr int kToolbarColumns = 12;
inline constexpr int kToolbarMiddleY = kToolbarArea.y1 + kToolbarSlotSize;
// Slot 7's ellipse and slot 9's dashed line, which no icon string draws.
inline constexpr Point kEllipseIconCentre{170, 10};
inline constexpr int kEllipseIconRadius = 7;
inline constexpr int kEllipseIconColour = 2;
inline constexpr Point kDashedIconFrom{202, 2};
inline constexpr Point kDashedIconTo{217, 17};
inline constexpr std::uint16_t kDashedIconStyle = 0x7777;
// The swatch in the drawing colour, and the colour of the frame round the active slot.
inline constexpr Rect kColourSwatch{103, 23, 117, 37};
inline constexpr int kActiveSlotColour = 2;

// The cell of slot n (1..24), on the grid lines around it.
constexpr Rect toolbarSlotCell(int slot) {
  const int column = (slot - 1) % kToolbarColumns;
  const int row = (slot - 1) / kToolbarColumns;
  const int left = kToolbarArea.x1 + kToolbarSlotSize * column;
  const int top = kToolbarArea.y1 + kToolbarSlotSize * row;
  return {left, top, left + kToolbarSlotSize, top + kToolbarSlotSize};
}

}  // namespace celwheel

namespace celwheel {

// The slot whose cell holds `at`, the first one where two cells share a grid line; nullopt off the
// toolbar's grid.
constexpr std::optional<int> toolbarSlotAt(Point at) {
  for (int slot = 1; slot <= 2 * kToolbarColumns; ++slot) {
    if (toolbarSlotCell(slot).contains(at)) return slot;
  }
  return std::nullopt;
}

}  // namespace celwheel
