#pragma once
#include <string>

#include "editor/editor.h"
#include "files/journal_shelf.h"

namespace celwheel {

// How the program ended, for the exit status and the snapshot.
enum class RunEnd { ExitCommand, HostStopped };

// Runs the whole program from the title screen until the exit command or the host stops it. A
// non-empty `openFile`, a screen image file among the editor's files, is shown on the work screen
// as loading shows it before the drawing loop starts. With `journals`, work left unsaved by an
// earlier run in this folder is offered back first (and then the file is not opened), and this
// run keeps a journal there.
RunEnd runEditor(Editor& editor, const std::string& openFile = {},
                 JournalShelf* journals = nullptr);

}  // namespace celwheel
