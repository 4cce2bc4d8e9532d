/*
 * Sets mode 0700: read, write and search for the owner, nothing for group or others.
 */
#include "io/private_folder.h"

#include <sys/stat.h>

namespace celwheel {

void keepToOwner(const std::filesystem::path& folder) {
  ::chmod(folder.c_str(), 0700);
}

}  // namespace celwheel
