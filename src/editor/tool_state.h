#pragma once
// Tool mode's own settings, kept beside EditorState (which stays the classic record): the active
// tool and the pen's size.
namespace celwheel {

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

struct ToolState {
  ToolKind active = ToolKind::Pen;
  int penSize = 1;  // the side of the square the pen plots: 1, 2 or 3
};

}  // namespace celwheel
