/*
 * Looks up a fixed legend for a toolbar slot, from one table for the classic commands and one for
 * tool mode's. Position alone ties a legend to its slot, so a row added, dropped or moved in
 * either table shifts the ones after it. The views returned point at constant text and stay valid.
 */
#include "session/slot_legend.h"

#include <array>

#include "session/command_table.h"

namespace celwheel {

namespace {

// Row by row as kCommands in command_table.cpp.
constexpr std::array<std::string_view, kSlotCount> kClassicLegends = {
    "1 pencil: no command",
    "2 brush: no command",
    "3 letters ABC: no command",
    "4 filled triangle: no command",
    "5 diagonal line: no command",
    "6 square: no command",
    "7 circle: no command",
    "8 triangle: no command",
    "9 dashed line: no command",
    "10 partly filled square: no command",
    "11 DROP: copy the edit cell into a panel",
    "12 LIFT: copy a panel into the edit cell",
    "13 two squares: no command",
    "14 two squares, rear dashed: no command",
    "15 two dashed squares: no command",
    "16 colour swatch: the next pen colour",
    "17 BACK: the next background colour",
    "18 PAL: the other palette",
    "19 running figure: play a range of panels",
    "20 thumb-up hand: no command",
    "21 OOPS: no command",
    "22 diskette: save or load an animation",
    "23 CLR: clear the screen",
    "24 QUIT: leave the editor",
};

// Row by row as kToolCommands; shown only where tool mode has a command.
constexpr std::array<std::string_view, kSlotCount> kToolLegends = {
    "1 pencil: the plain pen",
    "2 brush: the next pen size",
    "3 letters ABC: type letters at the cursor",
    "4 filled triangle: three points",
    "5 diagonal line: a line between two points",
    "6 square: a box between two corners",
    "7 circle: the centre, then a point on the rim",
    "8 triangle: three points",
    "9 dashed line: a dashed line between two points",
    "10 partly filled square: fill the region under the cursor",
    "",
    "",
    "13 two squares: copy a region",
    "14 two squares, rear dashed: move a region",
    "15 two dashed squares: mirror a region",
    "",
    "",
    "",
    "",
    "20 thumb-up hand: redo",
    "21 OOPS: undo",
    "",
    "",
    "",
};

}  // namespace

// `slot` counts from 1 and must lie in 1..24; slot 24 reads index 23.
std::string_view slotLegend(const Editor& editor, int slot) {
  const auto index = static_cast<std::size_t>(slot - 1);
  // Tool mode's words need both a command in its table and a legend that isn't empty. Slot 11 has
  // an empty one, so it keeps "11 DROP: copy the edit cell into a panel" in both modes, while slot
  // 21 changes from "no command" to "undo" once tool mode has a command there.
  if (editor.mode == EditorMode::Tools && toolCommandTable()[index] != nullptr &&
      !kToolLegends[index].empty()) {
    return kToolLegends[index];
  }
  return kClassicLegends[index];
}

}  // namespace celwheel
