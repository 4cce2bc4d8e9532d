/*
 * Looks the folders up in the environment at each call and keeps nothing between calls.
 */
#include "app/user_folders.h"

#include <cstdlib>

#include "files/journal_folder.h"

namespace celwheel {

const std::string_view kHomeVariable = "HOME";
const std::string_view kOwnFolderShown = "~/CELWHEEL";
const std::string_view kWindowJournalsShown = "$XDG_STATE_HOME/celwheel";

const char* homeFolder() {
  // The string belongs to the environment, so a caller must neither free nor change it.
  return std::getenv("HOME");
}

Result<std::filesystem::path> windowJournalFolder() {
  if (auto folder = stateJournalDirectory(std::getenv("XDG_STATE_HOME"), homeFolder())) {
    return *folder;
  }
  return Problem{Cause::Refused, "HOME is not set"};
}

}  // namespace celwheel
