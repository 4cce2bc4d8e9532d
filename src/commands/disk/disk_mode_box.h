#pragma once
// The disk mode box: "Disk Mode:" with "Save" or "Load"; the first half of the disk command.
#include "dialogs/dialog_outcome.h"
#include "editor/editor.h"
#include "machine/geometry.h"

namespace celwheel {

inline constexpr int kDiskModeSave = 0;
inline constexpr int kDiskModeLoad = 1;

// "2"/"6" set Load and "4"/"8" set Save; they set the mode, so there is no wrap.
int diskModeAfterKey(int diskMode, const KeyString& key);

// Runs the box until "5" or Esc; Esc puts back the mode it opened with. The box is closed again,
// and on Accepted diskMode says which was chosen.
DialogOutcome chooseDiskMode(Editor& editor);

}  // namespace celwheel
