#pragma once
// Key scripts for tool mode: choose a tool on its slot, walk the cursor to a point and fix it, and
// the picture those keys should leave, built from the platform's primitives alone.
#include <functional>
#include <memory>
#include <string>

#include "machine/graphics.h"
#include "support/scripted_run.h"

namespace celwheel::testing {

// Tool mode's slots that the tests use.
inline constexpr int kPencilSlot = 1;
inline constexpr int kBrushSlot = 2;
inline constexpr int kLettersSlot = 3;
inline constexpr int kFilledTriangleSlot = 4;
inline constexpr int kLineSlot = 5;
inline constexpr int kBoxSlot = 6;
inline constexpr int kCircleSlot = 7;
inline constexpr int kTriangleSlot = 8;
inline constexpr int kDashedLineSlot = 9;
inline constexpr int kFillSlot = 10;
inline constexpr int kCopySlot = 13;
inline constexpr int kMoveSlot = 14;
inline constexpr int kMirrorSlot = 15;

// Builds the keys of a session that starts in the drawing loop with the cursor at its start.
class ToolKeys {
 public:
  // F1, the pointer from where the toolbar left it to `slot`, then "5".
  ToolKeys& choose(int slot);
  // The colour command until drawColor is `colour`, then Esc: the toolbar closes.
  ToolKeys& colour(int colour);
  // The cursor walks to `p` (x first, then y) and plots nothing unless the pen tool is active.
  ToolKeys& moveTo(Point p);
  // moveTo, then "5".
  ToolKeys& fix(Point p);
  ToolKeys& keys(const std::string& more);

  [[nodiscard]] const std::string& text() const { return keys_; }
  [[nodiscard]] Point cursor() const { return cursor_; }

 private:
  void pointAt(int slot);

  std::string keys_;
  Point cursor_{160, 100};
  int slot_ = 1;
  int colour_ = 3;
};

// Runs `keys` past the title with tool mode on.
std::unique_ptr<ScriptedRun> runTools(const std::string& keys);

// The picture of a run without the cursor arrow at the cursor.
GraphicsMemory pictureOf(const ScriptedRun& run);

// The work screen as set-up leaves it, without the arrow.
const GraphicsMemory& cleanWorkScreen();

// `before` with what `draw` puts inside the edit cell, and nothing else.
GraphicsMemory drawnInCell(const GraphicsMemory& before,
                           const std::function<void(Graphics&)>& draw);

}  // namespace celwheel::testing
