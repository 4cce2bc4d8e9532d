#pragma once
// The timed two-line box with border colour 2 that reports a refusal; it closes by itself and puts
// back the screen under it.
#include "dialogs/disk_messages.h"
#include "editor/editor.h"
#include "layout/dialog_geometry.h"
#include "machine/geometry.h"

namespace celwheel {

// The column at which a line of the message starts, centred in the box's 23 columns.
int refusalColumn(std::string_view line);

WaitEnd showRefusal(Editor& editor, const DiskMessage& message);

}  // namespace celwheel
