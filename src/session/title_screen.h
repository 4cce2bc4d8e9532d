#pragma once
#include "editor/editor.h"

namespace celwheel {

// Start-up: the 40-column text screen, the start values, the title, and the wait for any key.
WaitEnd showTitleScreen(Editor& editor);

}  // namespace celwheel
