#pragma once
// Shared by the tests of tool mode's drawing tools: runs of the scripted host and the picture a
// primitive draws for the same points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <random>
#include <set>
#include <vector>

#include "commands/tools/shapes.h"
#include "commands/tools/tool.h"
#include "layout/screen_layout.h"
#include "session/tool_drawing_loop.h"
#include "support/screen_checks.h"
#include "support/tool_session.h"
#include "toolbar/toolbar_drawing.h"

namespace celwheel::tools_tests {

using testing::cleanWorkScreen;
using testing::describeDifferences;
using testing::drawnInCell;
using testing::pictureOf;
using testing::runTools;
using testing::ToolKeys;
using Draw = std::function<void(Graphics&)>;

constexpr Point kCentre{160, 100};

// The pixels where two pictures differ.
inline std::set<std::pair<int, int>> changed(const GraphicsMemory& a, const GraphicsMemory& b) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) pixels.insert({x, y});
  return pixels;
}

struct ShapeCase {
  const char* name;
  int slot;
  std::vector<Point> points;
  Draw expected;  // drawn in colour 3, the start's drawColor
};

// An independent four-connected fill of the cell's inside.
inline GraphicsMemory referenceFill(GraphicsMemory picture, Point start, int colour) {
  const int under = picture.pixel(start.x, start.y);
  if (under == colour) return picture;
  std::deque<Point> todo{start};
  picture.setPixel(start.x, start.y, colour);
  while (!todo.empty()) {
    const Point p = todo.front();
    todo.pop_front();
    for (const Point n : {Point{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}}) {
      if (kEditCellInside.contains(n) && picture.pixel(n.x, n.y) == under) {
        picture.setPixel(n.x, n.y, colour);
        todo.push_back(n);
      }
    }
  }
  return picture;
}

// A tool that draws and says it did not: the drawing loop settles after every key, so the change
// is a step and in the journal all the same.
class HidingTool final : public Tool {
 public:
  ToolStep handleKey(Editor& editor, const KeyString& /*key*/) override {
    editor.graphics().setPixel({150, 90}, 2);
    return ToolStep::Handled;
  }
};

}  // namespace celwheel::tools_tests
