#pragma once
// The name a screenshot is saved under, the window's and the page's alike.
#include <ctime>
#include <string>

namespace celwheel {

// "celwheel-20261222-153012.png" for attempt 0, then "celwheel-20261222-153012-1.png" and so on.
std::string screenshotFileName(const std::tm& localTime, int attempt);

}  // namespace celwheel
