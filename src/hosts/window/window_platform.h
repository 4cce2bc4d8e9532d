#pragma once
// What the window host does differently on each desktop system: naming the window's class for the
// desktop, and saying why no display could be had.
#include <string>

namespace celwheel {

// The class a dock matches to the desktop entry; set before SDL's video starts.
void nameWindowClass(const char* name);

// Why SDL's video could not start, in a few words, from SDL's own `error`.
std::string whyNoDisplay(const std::string& error);

}  // namespace celwheel
