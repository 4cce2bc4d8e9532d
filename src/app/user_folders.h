#pragma once
// Where the editor keeps its own things on this system, and how messages and --help name them.
#include <filesystem>
#include <string_view>

#include "result/result.h"

namespace celwheel {

// The environment variable that names the home folder.
extern const std::string_view kHomeVariable;
// How the folder of --own-folder and the window's journal folder are named to the user.
extern const std::string_view kOwnFolderShown;
extern const std::string_view kWindowJournalsShown;

// The home folder, or null when the environment does not name one.
const char* homeFolder();
// Where the window keeps its journals; a problem says why there is no such folder.
Result<std::filesystem::path> windowJournalFolder();

}  // namespace celwheel
