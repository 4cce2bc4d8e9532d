#pragma once
#include <optional>
#include <string>

#include "commands/ending.h"
#include "editor/editor.h"
#include "files/disk_files.h"

namespace celwheel {

// Before saving: nullopt to go on, or how the disk command ends instead. The classic program goes
// on at once; tool mode first asks "Replace Existing Animation?" when NAME.cwl exists, and No or
// Esc end back at the toolbar with the screen as it was.
std::optional<Ending> replacingDeclined(Editor& editor, DiskFiles& files,
                                        const std::string& animationName);

// Saves the work screen as NAME.cwl and lists the name in the catalogue. Ends in the drawing loop
// with the toolbar closed once the picture is written; when nothing could be written the screen is
// as it was and the toolbar takes keys again.
Ending saveAnimation(Editor& editor, DiskFiles& files, const std::string& animationName);

}  // namespace celwheel
