#pragma once
// Tool mode's own settings, kept beside EditorState (which stays the classic record): the active
// tool, the pen's size and whether the onion skin shows.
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

enum class OnionSkin { Off, On };

struct ToolState {
  ToolKind active = ToolKind::Pen;
  int penSize = 1;  // the side of the square the pen plots: 1, 2 or 3
  OnionSkin onionSkin = OnionSkin::Off;
  // The panel DROP or LIFT last copied with; pickedPanel may already frame the next one. 0 before
  // the first copy.
  int lastCopiedPanel = 0;
};

inline constexpr int kLargestPen = 3;

// The toolbar slot whose picture is the active tool: the pencil for the plain pen, the brush for
// a larger one. The classic program, whose tool never changes, frames slot 1.
constexpr int activeToolSlot(const ToolState& tools) {
  switch (tools.active) {
    case ToolKind::Pen:
      return tools.penSize > 1 ? 2 : 1;
    case ToolKind::Letters:
      return 3;
    case ToolKind::FilledTriangle:
      return 4;
    case ToolKind::Line:
      return 5;
    case ToolKind::Box:
      return 6;
    case ToolKind::Circle:
      return 7;
    case ToolKind::Triangle:
      return 8;
    case ToolKind::DashedLine:
      return 9;
    case ToolKind::Fill:
      return 10;
    case ToolKind::CopyRegion:
      return 13;
    case ToolKind::MoveRegion:
      return 14;
    case ToolKind::MirrorRegion:
      return 15;
  }
  return 1;
}

}  // namespace celwheel
