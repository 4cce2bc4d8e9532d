#pragma once
#include "commands/tools/tool.h"

namespace celwheel {

// The plain pen: the keypad moves the cursor with its wraps, plotting a square of the pen's size
// while the pen is down; "+" and "-" lower and lift it.
class PenTool final : public Tool {
 public:
  [[nodiscard]] PointerUse pointerUse() const override { return PointerUse::Trace; }
  ToolStep handleKey(Editor& editor, const KeyString& key) override;
};

}  // namespace celwheel
