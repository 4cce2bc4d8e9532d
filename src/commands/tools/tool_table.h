#pragma once
// The table of the drawing tools of tool mode: for each tool its slot on the toolbar, its texts,
// its key card and how it is made. The toolbar's commands, its frame round the active tool, the
// legends, the key cards and the tool drawing loop all read it.
//
// To add a tool: write it (one file, a `Tool`), add its ToolKind (editor/tool_mode_state.h) and one
// row to kTools in tool_table.cpp, in the order of the enum; its slot must be one whose classic
// command is none.
#include <memory>
#include <span>
#include <string_view>

#include "commands/ending.h"
#include "commands/tools/tool.h"
#include "editor/tool_mode_state.h"

namespace celwheel {

// One line of a key card: the keys, as a pattern of actions of the table of keys ("{undo}"), and
// what they do.
struct CardLine {
  std::string_view keys;
  std::string_view does;
};

// The keys a tool takes: the legend beside the screen (a pattern as CardLine's keys) and the card.
struct ToolKeys {
  std::string_view legend;
  std::span<const CardLine> card;
};

struct ToolRow {
  ToolKind kind;
  int slot;
  std::string_view slotDoes;   // the toolbar's legend of its slot in tool mode, after the picture
  std::string_view cardName;   // its line on the toolbar's key card
  std::string_view says;       // the legend while it is active
  std::string_view cardTitle;  // the title of its key card
  const ToolKeys* keys;
  Ending (*choose)(Editor&);  // the command of its slot
  std::unique_ptr<Tool> (*make)();
};

std::span<const ToolRow> toolTable();
const ToolRow& toolRow(ToolKind kind);
// The tool whose slot is `slot`, or nullptr.
const ToolRow* toolOnSlot(int slot);

// A fresh tool of `kind`, with nothing fixed yet.
std::unique_ptr<Tool> makeTool(ToolKind kind);

// The toolbar slot whose picture is the active tool: the brush for a pen larger than one pixel.
int activeToolSlot(const ToolModeState& toolMode);
inline constexpr int kBrushSlot = 2;

}  // namespace celwheel
