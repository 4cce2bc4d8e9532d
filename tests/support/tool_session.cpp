/*
 * Turns tool-mode actions into a space-separated key script, plays it through the scripted host
 * and gives pictures to compare. The key builder keeps its own record of pointer, cursor and
 * colour, so each call adds only the keys needed from there, and calls must follow the order of
 * play. The picture helpers take the arrow off a run or clip an expected drawing.
 */
#include "support/tool_session.h"

#include <cstdlib>

#include "layout/screen_layout.h"
#include "support/screen_checks.h"
#include "support/toolbar_keys.h"

namespace celwheel::testing {

void ToolKeys::pointAt(int slot) {
  keys_ += "<F1> ";
  // Adding 24 keeps the remainder from going negative: slot 23 to 2 is 3 forward, and 2 to 23 is
  // 21, sent as 3 back.
  const int forward = (slot - slot_ + 24) % 24;
  if (forward != 0)
    keys_ += forward <= 12 ? "6*" + std::to_string(forward) + " "
                           : "4*" + std::to_string(24 - forward) + " ";
  slot_ = slot;
}

ToolKeys& ToolKeys::choose(int slot) {
  pointAt(slot);
  keys_ += "5 ";
  return *this;
}

ToolKeys& ToolKeys::colour(int colour) {
  pointAt(kColourSlot);
  // The colour wraps after 3, so 3 to 1 takes two presses; a value outside 0 to 3 would never end
  // the loop.
  for (; colour_ != colour; colour_ = (colour_ + 1) % 4) keys_ += "5 ";
  keys_ += "<Esc> ";
  return *this;
}

ToolKeys& ToolKeys::moveTo(Point p) {
  const int dx = p.x - cursor_.x;
  const int dy = p.y - cursor_.y;
  if (dx != 0) keys_ += (dx > 0 ? "6*" : "4*") + std::to_string(std::abs(dx)) + " ";
  if (dy != 0) keys_ += (dy > 0 ? "2*" : "8*") + std::to_string(std::abs(dy)) + " ";
  cursor_ = p;
  return *this;
}

ToolKeys& ToolKeys::fix(Point p) {
  moveTo(p);
  keys_ += "5 ";
  return *this;
}

ToolKeys& ToolKeys::keys(const std::string& more) {
  keys_ += more + " ";
  return *this;
}

std::unique_ptr<ScriptedRun> runTools(const std::string& keys) {
  auto run = std::make_unique<ScriptedRun>(afterTitle(keys));
  run->editor->setMode(EditorMode::Tools);
  run->run();
  return run;
}

GraphicsMemory pictureOf(const ScriptedRun& run) {
  return withArrowToggled(run.memory(), run.editor->buffers.cursorArrow,
                          {run.editor->state.cursorX, run.editor->state.cursorY});
}

const GraphicsMemory& cleanWorkScreen() {
  static const GraphicsMemory screen = pictureOf(*runTools(""));
  return screen;
}

GraphicsMemory drawnInCell(const GraphicsMemory& before,
                           const std::function<void(Graphics&)>& draw) {
  GraphicsMemory drawn = before;
  Graphics graphics(drawn);
  draw(graphics);
  // Drawing on a copy first lets shapes cross the cell's edge; only the inside is carried over.
  GraphicsMemory out = before;
  for (int y = kEditCellInside.y1; y <= kEditCellInside.y2; ++y)
    for (int x = kEditCellInside.x1; x <= kEditCellInside.x2; ++x)
      out.setPixel(x, y, drawn.pixel(x, y));
  return out;
}

}  // namespace celwheel::testing
