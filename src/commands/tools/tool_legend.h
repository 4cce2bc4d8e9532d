#pragma once
// The active tool in words, with the keys it takes, for the legend a host shows beside the screen.
#include "editor/tool_state.h"
#include "machine/host.h"

namespace celwheel {

Place toolPlace(ToolKind kind);

}  // namespace celwheel
