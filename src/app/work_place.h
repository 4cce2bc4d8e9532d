#pragma once
// Where the editor works: the folder named on the command line, or the folder of a screen image
// file named there (which it then opens), or a folder of its own in the home folder for a start
// from the desktop menu, or else the current folder.
#include <string>
#include <string_view>

#include "result/result.h"

namespace celwheel {

inline constexpr std::string_view kOwnFolderName = "CELWHEEL";

struct WorkPlace {
  std::string folder;       // empty: the current folder
  std::string openFile;     // a file in that folder to open on the work screen, or empty
  bool makeFolder = false;  // the own folder, made on first use
};

// From the command line's PATH (may be empty), --own-folder and the home folder (may be null).
// Writes nothing; a PATH that does not exist, is neither a folder nor a regular file, or is a PNG
// or GIF picture is refused, and so is --own-folder without an absolute HOME. A problem's text is
// the whole line the user is told.
Result<WorkPlace> chooseWorkPlace(const std::string& path, bool ownFolder, const char* home);

// Makes the work place's folder (if it is to be made) and the current directory.
Result<void> enterWorkPlace(const WorkPlace& place);

}  // namespace celwheel
