#pragma once
// The name a screenshot is saved under, the window's and the page's alike.
#include <ctime>
#include <string>

namespace celwheel {

// The name as strftime writes it from the local time; the page fills in the same fields itself.
inline constexpr const char* kScreenshotNamePattern = "celwheel-%Y%m%d-%H%M%S.png";

// "celwheel-20261222-153012.png" for attempt 0, then "celwheel-20261222-153012-1.png" and so on.
std::string screenshotFileName(const std::tm& localTime, int attempt);

}  // namespace celwheel
