#pragma once
#include <string>
#include <string_view>

namespace celwheel {

// "THE CELWHEEL II", after the animation's name once it has one ("walk - THE CELWHEEL II"), with
// a "*" in front while the picture has changes that no file holds.
std::string windowTitle(std::string_view name, bool changed);

}  // namespace celwheel
