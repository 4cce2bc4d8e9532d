#include "session/command_table.h"

#include "commands/colour_commands.h"
#include "commands/confirm_commands.h"
#include "commands/disk/disk_command.h"
#include "commands/history_commands.h"
#include "commands/panel_commands.h"
#include "commands/playback/playback.h"
#include "commands/tools/tool_commands.h"

namespace celwheel {

namespace {

// Slots that show a picture but have no command: the toolbar stays as it is.
Ending noCommand(Editor&) {
  return Ending::ResumeToolbar;
}

constexpr std::array<Command, kSlotCount> kCommands = {
    noCommand,           // 1 pencil
    noCommand,           // 2 brush
    noCommand,           // 3 letters ABC
    noCommand,           // 4 filled triangle
    noCommand,           // 5 diagonal line
    noCommand,           // 6 square
    noCommand,           // 7 circle
    noCommand,           // 8 triangle
    noCommand,           // 9 dashed line
    noCommand,           // 10 partly filled square
    dropCommand,         // 11 DROP
    liftCommand,         // 12 LIFT
    noCommand,           // 13 two squares
    noCommand,           // 14 two squares, rear dashed
    noCommand,           // 15 two dashed squares
    colourCommand,       // 16 colour swatch
    backgroundCommand,   // 17 BACK
    paletteCommand,      // 18 PAL
    playbackCommand,     // 19 running figure: playback
    noCommand,           // 20 thumb-up hand
    noCommand,           // 21 OOPS
    diskCommand,         // 22 diskette
    clearScreenCommand,  // 23 CLR
    exitCommand,         // 24 QUIT
};

// Tool mode fills the slots that show a picture but have no command.
constexpr std::array<Command, kSlotCount> kToolCommands = {
    pencilCommand,                          // 1 pencil
    brushCommand,                           // 2 brush
    toolCommand<ToolKind::Letters>,         // 3 letters ABC
    toolCommand<ToolKind::FilledTriangle>,  // 4 filled triangle
    toolCommand<ToolKind::Line>,            // 5 diagonal line
    toolCommand<ToolKind::Box>,             // 6 square
    toolCommand<ToolKind::Circle>,          // 7 circle
    toolCommand<ToolKind::Triangle>,        // 8 triangle
    toolCommand<ToolKind::DashedLine>,      // 9 dashed line
    toolCommand<ToolKind::Fill>,            // 10 partly filled square
    nullptr,                                // 11 DROP
    nullptr,                                // 12 LIFT
    toolCommand<ToolKind::CopyRegion>,      // 13 two squares
    toolCommand<ToolKind::MoveRegion>,      // 14 two squares, rear dashed
    toolCommand<ToolKind::MirrorRegion>,    // 15 two dashed squares
    nullptr,                                // 16 colour swatch
    nullptr,                                // 17 BACK
    nullptr,                                // 18 PAL
    nullptr,                                // 19 running figure: playback
    redoCommand,                            // 20 thumb-up hand: redo
    undoCommand,                            // 21 OOPS: undo
    nullptr,                                // 22 diskette
    nullptr,                                // 23 CLR
    nullptr,                                // 24 QUIT
};

}  // namespace

const std::array<Command, kSlotCount>& commandTable() {
  return kCommands;
}

const std::array<Command, kSlotCount>& toolCommandTable() {
  return kToolCommands;
}

Command commandFor(const Editor& editor, int slot) {
  const auto index = static_cast<std::size_t>(slot - 1);
  if (editor.mode == EditorMode::Tools && kToolCommands[index] != nullptr) {
    return kToolCommands[index];
  }
  return kCommands[index];
}

}  // namespace celwheel
