#pragma once
#include <array>

#include "app/editor.h"
#include "app/fixed_tables.h"
#include "toolbar/ending.h"

namespace celwheel {

using Command = Ending (*)(Editor&);

// The command that "5" starts on each slot, slot 1 first.
const std::array<Command, kSlotCount>& commandTable();

}  // namespace celwheel
