#pragma once
// Text from outside the program (paths, key tokens) made safe to print on a terminal: control
// characters (C0, DEL and the C1 range), bytes that are not UTF-8 and the backslash itself are
// written as \xNN or \\, so a file name can neither retitle nor clear the terminal nor break a
// one-line message. Any other UTF-8 text is kept as it is.
#include <string>
#include <string_view>

namespace celwheel {

std::string printableText(std::string_view text);

}  // namespace celwheel
