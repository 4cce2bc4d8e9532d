#pragma once
// The timed two-line box with border colour 2 that reports a refusal; it closes by itself and puts
// back the screen under it.
#include "dialogs/disk_messages.h"
#include "editor/editor.h"
#include "machine/geometry.h"

namespace celwheel {

inline constexpr Rect kRefusalBoxInside{62, 46, 249, 64};
inline constexpr int kRefusalFirstRow = 7;
inline constexpr int kRefusalFirstColumn = 9;

// The column at which a line of the message starts, centred in the box's 23 columns.
int refusalColumn(std::string_view line);

// False when the host stopped during the wait.
bool showRefusal(Editor& editor, const DiskMessage& message);

}  // namespace celwheel
