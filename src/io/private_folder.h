#pragma once
// A folder of the program's own (the journals') made readable by its owner alone.
#include <filesystem>

namespace celwheel {

// Called on a folder just made; a folder the system keeps private already is left as it is.
void keepToOwner(const std::filesystem::path& folder);

}  // namespace celwheel
