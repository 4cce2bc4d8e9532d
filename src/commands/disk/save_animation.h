#pragma once
#include <string>

#include "commands/ending.h"
#include "editor/editor.h"
#include "files/disk_files.h"

namespace celwheel {

// Saves the work screen as NAME.cwl and lists the name in the catalogue. Ends in the drawing loop
// with the toolbar closed once the picture is written; when nothing could be written the screen is
// as it was and the toolbar takes keys again.
Ending saveAnimation(Editor& editor, DiskFiles& files, const std::string& animationName);

}  // namespace celwheel
