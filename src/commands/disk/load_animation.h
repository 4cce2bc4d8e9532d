#pragma once
#include <string>

#include "commands/ending.h"
#include "editor/editor.h"
#include "files/disk_files.h"
#include "machine/geometry.h"

namespace celwheel {

// The next catalogue entry after a key: "2"/"6" forward, "4"/"8" back, wrapping at both ends. Every
// key, "5" and Esc included, brings a choice that lies outside 1..count back into range.
int choiceAfterKey(int loadChoice, int count, const KeyString& key);

// Picks an animation from the catalogue and puts it on the screen. Ends in the drawing loop with
// the toolbar closed once loaded; otherwise the screen is as it was and the toolbar takes keys.
Ending loadAnimation(Editor& editor, DiskFiles& files);

// Puts the screen image file `fileName` on the work screen with the checks and boxes of loading:
// "Animation Loaded", or a refusal with the screen as it was. The catalogue is not read.
WaitEnd openAnimationFile(Editor& editor, DiskFiles& files, const std::string& fileName);

}  // namespace celwheel
