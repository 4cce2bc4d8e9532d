#pragma once
// The F12 screenshot: a PNG of what the display shows, in the current directory under a
// time-stamped name that never replaces an existing file.
#include <ctime>
#include <filesystem>
#include <string>

#include "machine/display.h"
#include "result/result.h"

namespace celwheel {

// "celwheel-20261222-153012.png" for attempt 0, then "celwheel-20261222-153012-1.png" and so on.
std::string screenshotFileName(const std::tm& localTime, int attempt);

// Writes the screenshot into `directory` for the moment `localTime`; the name it was given.
Result<std::string> saveScreenshot(const Display& display, const std::filesystem::path& directory,
                                   const std::tm& localTime);

}  // namespace celwheel
