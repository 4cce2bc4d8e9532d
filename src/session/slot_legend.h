#pragma once
// What the slot under the toolbar pointer does, in words, for the legend a host shows beside the
// screen: its number, its picture and the effect of its command in the editor's mode.
#include <string_view>

#include "editor/editor.h"

namespace celwheel {

std::string_view slotLegend(const Editor& editor, int slot);

}  // namespace celwheel
