#pragma once

#include <string_view>

namespace celwheel {

// Writes `text` to the standard error as it is. Through stdio rather than iostreams, which would
// bring their locales into the web page's first download.
void writeStandardError(std::string_view text);

}  // namespace celwheel
