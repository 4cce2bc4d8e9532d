#pragma once
// Where the editor works: the folder named on the command line, or the folder of a screen image
// file named there (which it then opens), or a folder of its own in the home folder for a start
// from the desktop menu, or else the current folder.
#include <optional>
#include <string>
#include <string_view>

namespace celwheel {

inline constexpr std::string_view kOwnFolderName = "CELWHEEL";

struct WorkPlace {
  std::string folder;       // empty: the current folder
  std::string openFile;     // a file in that folder to open on the work screen, or empty
  bool makeFolder = false;  // the own folder, made on first use
};

struct WorkPlaceError {
  int status = 0;  // 2 for a bad PATH, 1 when the own folder cannot be had
  std::string message;
};

// From the command line's PATH (may be empty), --own-folder and the home folder (may be null).
// Writes nothing; a PATH that does not exist, is neither a folder nor a regular file, or is a PNG
// or GIF picture is refused.
std::optional<WorkPlace> chooseWorkPlace(const std::string& path, bool ownFolder, const char* home,
                                         WorkPlaceError& error);

// Makes the work place's folder (if it is to be made) and the current directory; nullopt on
// success.
std::optional<WorkPlaceError> enterWorkPlace(const WorkPlace& place);

}  // namespace celwheel
