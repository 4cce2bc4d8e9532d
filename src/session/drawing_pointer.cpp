/*
 * Turns one pointer event at a time into a list of drawing inputs, and names the place under the
 * pointer. Nothing is drawn here: the cursor and the hold come from the caller, and the order of
 * the list matters. A press on the edit cell sets the hold, drags and the release count while it
 * is held, and the release clears it, so the same hold has to be passed in from press to release.
 */
#include "session/drawing_pointer.h"

#include <algorithm>

#include "commands/tools/traced_line.h"
#include "dialogs/chooser_keys.h"
#include "layout/dialog_geometry.h"
#include "layout/screen_layout.h"

namespace celwheel {

namespace {

using Kind = DrawingInput::Kind;

DrawingInput jump(Point at) {
  return {Kind::Jump, at, {}};
}
DrawingInput key(KeyString k) {
  return {Kind::Key, {}, std::move(k)};
}

// The digit whose step goes from `from` to the neighbouring `to`.
KeyString stepKey(const FixedTables& tables, Point from, Point to) {
  for (int digit = 1; digit <= 9; ++digit) {
    const Step step = tables.direction(digit);
    // "5" is the accept key, so it can't stand for a step.
    if (digit != 5 && from.x + step.dx == to.x && from.y + step.dy == to.y) {
      return KeyString(1, static_cast<char>('0' + digit));
    }
  }
  // No single step joins the two points.
  return {};
}

Point intoCell(Point p) {
  return {std::clamp(p.x, kEditCellInside.x1, kEditCellInside.x2),
          std::clamp(p.y, kEditCellInside.y1, kEditCellInside.y2)};
}

// Each key is a step from the pixel before it, so `from` moves along with the line.
void traceTo(std::vector<DrawingInput>& inputs, const FixedTables& tables, Point from, Point to) {
  for (const Point next : tracedLine(from, to)) {
    inputs.push_back(key(stepKey(tables, from, next)));
    from = next;
  }
}

std::vector<DrawingInput> press(Point at, PointerUse use, const FixedTables& tables,
                                PointerHold& hold) {
  // Cleared first, so that after a press outside the cell the drags and the release that follow do
  // nothing.
  hold = {};
  if (kToolbarArea.contains(at)) return {{Kind::OpenToolbar, {}, {}}};
  if (!kEditCellInside.contains(at)) return {};
  hold = {true, at};
  switch (use) {
    case PointerUse::Trace: {
      // From beside the place, one step onto it: the pen plots there as it plots on every step.
      const Point beside{at.x > kEditCellInside.x1 ? at.x - 1 : at.x + 1, at.y};
      // The left neighbour serves, except in the cell's first column, where the right one keeps
      // the jump inside. A press at x 40 further in jumps to 39 and steps one right. EndStroke
      // goes first, so earlier plotting stays an undo step of its own.
      return {{Kind::EndStroke, {}, {}}, jump(beside), key(stepKey(tables, beside, at))};
    }
    case PointerUse::Points:
    case PointerUse::Corners:
      return {jump(at), key(KeyString(kAcceptKey))};
    case PointerUse::Place:
      return {jump(at)};
  }
  return {};
}

}  // namespace

std::string drawingPointedWords(Point at, const FixedTables& tables, std::string_view toolbarKeys) {
  // The strip comes first: a press there opens the toolbar, over the panels it covers.
  if (kToolbarArea.contains(at)) {
    return "the toolbar's strip: a press opens the toolbar, as " + std::string(toolbarKeys);
  }
  if (kEditCellInside.contains(at)) {
    return "the edit cell at " + std::to_string(at.x - kEditCellInside.x1) + ", " +
           std::to_string(at.y - kEditCellInside.y1);
  }
  if (const std::optional<int> panel = panelAt(tables, at)) return panelWords(*panel);
  return {};
}

std::vector<DrawingInput> drawingInputs(const PointerEvent& event, PointerUse use, Point cursor,
                                        const FixedTables& tables, PointerHold& hold) {
  if (event.button == PointerButton::Right) {
    if (event.action == PointerAction::Press) return {key(escKey())};
    return {};
  }
  // Drags and releases outside the cell count at its nearest edge. A press gets the raw point, or
  // one beside the cell would pass for one inside.
  const Point at = intoCell(event.at);
  switch (event.action) {
    case PointerAction::Press:
      return press(event.at, use, tables, hold);
    case PointerAction::Drag: {
      if (!hold.held) return {};
      if (use != PointerUse::Trace) return {jump(at)};
      std::vector<DrawingInput> inputs;
      // Starts at the cursor, not at the press, so each drag goes on where the last one ended.
      traceTo(inputs, tables, cursor, at);
      return inputs;
    }
    case PointerAction::Release: {
      if (!hold.held) return {};
      const Point pressedAt = hold.pressedAt;
      hold = {};
      if (use == PointerUse::Trace) return {{Kind::EndStroke, {}, {}}};
      // A release on the pressed pixel gives no second corner, so a plain click fixes just one and
      // the other can come from a later press.
      if (use == PointerUse::Corners && at != pressedAt)
        return {jump(at), key(KeyString(kAcceptKey))};
      return {};
    }
    case PointerAction::Wheel:
      break;
  }
  return {};
}

}  // namespace celwheel
