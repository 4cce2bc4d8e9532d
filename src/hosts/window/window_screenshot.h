#pragma once
// The F12 screenshot: a PNG of what the display shows, in the current directory under a
// time-stamped name that never replaces an existing file.
#include <ctime>
#include <filesystem>
#include <string>

#include "machine/display.h"
#include "result/result.h"

namespace celwheel {

// Writes the screenshot into `directory` for the moment `localTime`; the name it was given.
Result<std::string> saveScreenshot(const Display& display, const std::filesystem::path& directory,
                                   const std::tm& localTime);

}  // namespace celwheel
