#include "app/console.h"

namespace celwheel {

void prepareConsole() {}

}  // namespace celwheel
