#include <cstdlib>

#include "app/user_folders.h"
#include "io/utf8_path.h"

namespace celwheel {

const std::string_view kHomeVariable = "USERPROFILE";
const std::string_view kOwnFolderShown = "%USERPROFILE%\\CELWHEEL";
const std::string_view kWindowJournalsShown = "%LOCALAPPDATA%\\celwheel";

// The program runs with UTF-8 as its code page (its manifest), so the environment reads as UTF-8.
const char* homeFolder() {
  return std::getenv("USERPROFILE");
}

Result<std::filesystem::path> windowJournalFolder() {
  const char* local = std::getenv("LOCALAPPDATA");
  if (local == nullptr || !pathFromUtf8(local).is_absolute()) {
    return Problem{Cause::Refused, "LOCALAPPDATA is not set"};
  }
  return pathFromUtf8(local) / "celwheel";
}

}  // namespace celwheel
