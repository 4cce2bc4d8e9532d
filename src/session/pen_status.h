#pragma once
// The pen as the editor holds it, in words for a host to show outside the emulated screen (the
// window's title, the page's legend) and for the key card: up or down and, in tool mode, the
// active tool with the brush's size.
#include <string>

#include "editor/editor.h"

namespace celwheel {

[[nodiscard]] std::string penStatus(const Editor& editor);

// Tells the host penStatus().
void showPen(Editor& editor);

}  // namespace celwheel
