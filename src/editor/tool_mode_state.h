#pragma once
// Tool mode's own settings, kept beside EditorState (which stays the classic record): the active
// tool, the pen's size and whether the onion skin shows.
namespace celwheel {

// Each has its row in the table of tools (commands/tools/tool_table.h), in this order.
enum class ToolKind {
  Pen,
  Letters,
  FilledTriangle,
  Line,
  Box,
  Circle,
  Triangle,
  DashedLine,
  Fill,
  CopyRegion,
  MoveRegion,
  MirrorRegion,
};

enum class OnionSkin { Off, On };

struct ToolModeState {
  ToolKind active = ToolKind::Pen;
  int penSize = 1;  // the side of the square the pen plots: 1, 2 or 3
  OnionSkin onionSkin = OnionSkin::Off;
  // The panel DROP or LIFT last copied with; pickedPanel may already frame the next one. 0 before
  // the first copy.
  int lastCopiedPanel = 0;
  // A playback's repeat count and speed have been asked for (P asks only the first time).
  bool playbackAsked = false;
};

inline constexpr int kLargestPen = 3;

}  // namespace celwheel
