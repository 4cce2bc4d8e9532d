/*
 * Sets the flag for systems where a backslash is an ordinary name character.
 */
#include "io/path_separator.h"

namespace celwheel {

const bool kBackslashSeparates = false;

}  // namespace celwheel
