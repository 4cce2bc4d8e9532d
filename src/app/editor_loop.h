#pragma once
#include "editor/editor.h"

namespace celwheel {

// How the program ended, for the exit status and the snapshot.
enum class RunEnd { ExitCommand, HostStopped };

// Runs the whole program from the title screen until the exit command or the host stops it.
RunEnd runEditor(Editor& editor);

}  // namespace celwheel
