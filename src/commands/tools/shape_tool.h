#pragma once
#include <array>

#include "commands/tools/shapes.h"
#include "commands/tools/tool.h"

namespace celwheel {

// A shape built point by point: the keypad moves the cursor and plots nothing, "5" fixes a point
// where it stands and the last point commits. Between the first point and the commit the shape
// through the cursor is the tool's mark. Esc drops the points, or with none fixed ends the tool.
class ShapeTool final : public Tool {
 public:
  explicit ShapeTool(const Shape& shape) : shape_(shape) {}

  void toggleMarks(Editor& editor) override;
  ToolStep handleKey(Editor& editor, const KeyString& key) override;
  void abandon(Editor& editor) override;

 private:
  void markThroughCursor(const Editor& editor);

  const Shape& shape_;
  std::array<Point, 3> points_{};
  int fixed_ = 0;
  Scratch scratch_;
  CellMask marks_;
};

}  // namespace celwheel
