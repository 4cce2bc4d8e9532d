#pragma once
#include <array>

#include "commands/ending.h"
#include "editor/editor.h"
#include "layout/fixed_tables.h"

namespace celwheel {

using Command = Ending (*)(Editor&);

// The command that "5" starts on each slot, slot 1 first.
const std::array<Command, kSlotCount>& commandTable();

// Tool mode's commands over the classic table: nullptr where the classic command stays.
const std::array<Command, kSlotCount>& toolCommandTable();

// The command of `slot` (1..24) in the editor's mode.
Command commandFor(const Editor& editor, int slot);

}  // namespace celwheel
