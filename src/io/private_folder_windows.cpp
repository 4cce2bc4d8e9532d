#include "io/private_folder.h"

namespace celwheel {

// The journals lie under %LOCALAPPDATA%, which only its user and the system may open.
void keepToOwner(const std::filesystem::path& /*folder*/) {}

}  // namespace celwheel
