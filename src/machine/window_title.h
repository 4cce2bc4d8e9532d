#pragma once
#include <string>
#include <string_view>

namespace celwheel {

// The title of the window or the page's tab: "THE CELWHEEL II", after the animation's name once
// it has one ("walk - THE CELWHEEL II"), with a "*" in front while the picture has changes that no
// file holds, and the pen after it once the editor told it ("... - pen down, circle").
std::string windowTitle(std::string_view name, bool changed, std::string_view pen = {});

}  // namespace celwheel
