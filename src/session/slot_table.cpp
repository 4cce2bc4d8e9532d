/*
 * Holds one row for each toolbar slot, with its picture, its commands and their words, and answers
 * from it what a slot runs and how it is described. In tool mode the tool table is asked first,
 * then the row's tool command, then its classic one; the classic mode goes straight to the last.
 * The command and its legend are picked by the same order in two functions, so a change to one
 * needs the same change in the other.
 */
#include "session/slot_table.h"

#include <array>

#include "commands/colour_commands.h"
#include "commands/confirm_commands.h"
#include "commands/disk/disk_command.h"
#include "commands/history_commands.h"
#include "commands/panel_commands.h"
#include "commands/playback/playback.h"
#include "commands/tools/tool_commands.h"
#include "commands/tools/tool_table.h"

namespace celwheel {

namespace {

// Slots that show a picture but have no command: the toolbar stays as it is.
Ending noCommand(Editor&) {
  // Gives the toolbar loop an ending that neither leaves the toolbar nor redraws the frames.
  return Ending::ResumeToolbar;
}

constexpr std::string_view kNoCommand = "no command";

// clang-format off
constexpr std::array<SlotRow, kSlotCount> kSlots = {{
    {"pencil", noCommand, kNoCommand, nullptr, {}, {}},
    {"brush", noCommand, kNoCommand, brushCommand, "the next pen size", "brush: pen size"},
    {"letters ABC", noCommand, kNoCommand, nullptr, {}, {}},
    {"filled triangle", noCommand, kNoCommand, nullptr, {}, {}},
    {"diagonal line", noCommand, kNoCommand, nullptr, {}, {}},
    {"square", noCommand, kNoCommand, nullptr, {}, {}},
    {"circle", noCommand, kNoCommand, nullptr, {}, {}},
    {"triangle", noCommand, kNoCommand, nullptr, {}, {}},
    {"dashed line", noCommand, kNoCommand, nullptr, {}, {}},
    {"partly filled square", noCommand, kNoCommand, nullptr, {}, {}},
    {"DROP", dropCommand, "copy the edit cell into a panel", nullptr, {}, "drop: cell>panel"},
    {"LIFT", liftCommand, "copy a panel into the edit cell", nullptr, {}, "lift: panel>cell"},
    {"two squares", noCommand, kNoCommand, nullptr, {}, {}},
    {"two squares, rear dashed", noCommand, kNoCommand, nullptr, {}, {}},
    {"two dashed squares", noCommand, kNoCommand, nullptr, {}, {}},
    {"colour swatch", colourCommand, "the next pen colour", nullptr, {}, "pen colour"},
    {"BACK", backgroundCommand, "the next background colour", nullptr, {}, "background"},
    {"PAL", paletteCommand, "the other palette", nullptr, {}, "palette"},
    {"running figure", playbackCommand, "play a range of panels", nullptr, {}, "play panels"},
    {"thumb-up hand", noCommand, kNoCommand, redoCommand, "redo", "redo"},
    {"OOPS", noCommand, kNoCommand, undoCommand, "undo", "undo"},
    {"diskette", diskCommand, "save or load an animation", nullptr, {}, "save, load"},
    {"CLR", clearScreenCommand, "clear the screen", nullptr, {}, "clear"},
    {"QUIT", exitCommand, "leave the editor", nullptr, {}, "quit"},
}};
// clang-format on

const SlotRow& row(int slot) {
  // Slots count from 1, so slot 1 is index 0. There is no range check: callers must pass 1..24.
  return kSlots[static_cast<std::size_t>(slot - 1)];
}

}  // namespace

std::span<const SlotRow> slotTable() {
  return kSlots;
}

Command commandFor(const Editor& editor, int slot) {
  if (editor.mode == EditorMode::Tools) {
    if (const ToolRow* tool = toolOnSlot(slot)) return tool->choose;
    // A null tool command means the classic one serves both modes, as for DROP on slot 11.
    if (row(slot).toolCommand != nullptr) return row(slot).toolCommand;
  }
  return row(slot).command;
}

std::string slotLegend(const Editor& editor, int slot) {
  std::string_view does = row(slot).does;
  if (editor.mode == EditorMode::Tools) {
    if (const ToolRow* tool = toolOnSlot(slot)) {
      does = tool->slotDoes;
    } else if (row(slot).toolCommand != nullptr) {
      // OOPS, unless a tool sits on its slot, reads "21 OOPS: undo" in tool mode and "21 OOPS: no
      // command" in the classic one.
      does = row(slot).toolDoes;
    }
  }
  return std::to_string(slot) + " " + std::string(row(slot).picture) + ": " + std::string(does);
}

// Doesn't look at the mode: the names are those of tool mode's card. Rows with an empty card name,
// such as the pencil's, rely on the tool table to supply one.
std::string slotCardName(int slot) {
  const ToolRow* tool = toolOnSlot(slot);
  const std::string_view name = tool != nullptr ? tool->cardName : row(slot).cardName;
  std::string line = std::to_string(slot);
  // Pads one-digit numbers so the names line up: slot 7 starts with " 7", slot 12 with "12".
  if (line.size() < 2) line.insert(0, " ");
  return line + " " + std::string(name);
}

}  // namespace celwheel
