/*
 * Sets the flag for Windows, where a backslash divides a path like a slash.
 */
#include "io/path_separator.h"

namespace celwheel {

const bool kBackslashSeparates = true;

}  // namespace celwheel
