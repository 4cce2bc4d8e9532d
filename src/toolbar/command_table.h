#pragma once
#include <array>

#include "commands/ending.h"
#include "editor/editor.h"
#include "layout/fixed_tables.h"

namespace celwheel {

using Command = Ending (*)(Editor&);

// The command that "5" starts on each slot, slot 1 first.
const std::array<Command, kSlotCount>& commandTable();

}  // namespace celwheel
