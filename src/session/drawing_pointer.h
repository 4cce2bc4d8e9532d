#pragma once
// What the pointer does in tool mode's drawing loop, as the keys the active tool already takes: a
// press on the edit cell moves the cursor there (the pen steps onto it, so that it plots), a drag
// steps the pen through every pixel passed or moves the cursor for the other tools, the press and
// release fix the points and corners a tool asks for, the right button is Esc and a press on the
// toolbar's strip opens the toolbar, as F1. A press anywhere else does nothing.
#include <string>
#include <string_view>
#include <vector>

#include "commands/tools/tool.h"
#include "layout/fixed_tables.h"
#include "machine/key_string.h"
#include "machine/pointer_event.h"

namespace celwheel {

struct DrawingInput {
  enum class Kind {
    Jump,         // the cursor goes to `at` without a step
    Key,          // `key`, as if typed
    EndStroke,    // what the pen plotted so far is one undo step
    OpenToolbar,  // as the F1 trap
  };
  Kind kind = Kind::Key;
  Point at{};
  KeyString key;
  friend bool operator==(const DrawingInput&, const DrawingInput&) = default;
};

// Whether the left button went down on the edit cell, and where.
struct PointerHold {
  bool held = false;
  Point pressedAt{};
};

// What the drawing loop calls the place `at`: a point of the edit cell (counted from its inside's
// top-left), a panel, or the toolbar's strip, which a press opens (`toolbarKeys` name its key);
// empty elsewhere.
std::string drawingPointedWords(Point at, const FixedTables& tables, std::string_view toolbarKeys);

// The inputs for `event` with the cursor at `cursor`; `hold` follows the button.
std::vector<DrawingInput> drawingInputs(const PointerEvent& event, PointerUse use, Point cursor,
                                        const FixedTables& tables, PointerHold& hold);

}  // namespace celwheel
