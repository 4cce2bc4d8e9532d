#pragma once
// Toolbar slot 22: the disk mode box, then the name entry and the save, or the load.
#include "commands/ending.h"
#include "editor/editor.h"
#include "files/disk_files.h"

namespace celwheel {

// The command of the toolbar, on the editor's files.
Ending diskCommand(Editor& editor);

// The same command on the files given.
Ending runDiskCommand(Editor& editor, DiskFiles& files);

}  // namespace celwheel
