#pragma once
// The table of the 24 toolbar slots: for each its picture, its classic command and what it does,
// and what tool mode puts on it. The toolbar loop's dispatch, its legend and the toolbar's key
// card all read it; a slot that holds a drawing tool takes its tool-mode command and texts from
// the tool's row (commands/tools/tool_table.h).
//
// To give a slot a tool-mode command: fill its row's `toolCommand`, `toolDoes` and `cardName`
// (a slot whose classic command is none only). To add a drawing tool, add its row to the table of
// tools instead.
#include <span>
#include <string>
#include <string_view>

#include "commands/ending.h"
#include "editor/editor.h"
#include "layout/fixed_tables.h"

namespace celwheel {

using Command = Ending (*)(Editor&);

struct SlotRow {
  std::string_view picture;  // what its picture shows
  Command command;           // the classic command that "5" starts
  std::string_view does;     // what the classic command does
  Command toolCommand;       // tool mode's, where it has one of its own and no tool sits here
  std::string_view toolDoes;
  std::string_view cardName;  // its line on the toolbar's key card, as tool mode has it
};

std::span<const SlotRow> slotTable();

// The command of `slot` (1..24) in the editor's mode.
Command commandFor(const Editor& editor, int slot);

// What the slot does in words, for the legend a host shows beside the screen: its number, its
// picture and the effect of its command in the editor's mode.
std::string slotLegend(const Editor& editor, int slot);

// Its line on the toolbar's key card: the number and the name.
std::string slotCardName(int slot);

}  // namespace celwheel
