#pragma once
// The local time of a moment, as the system's time zone tells it (thread-safe).
#include <ctime>

namespace celwheel {

std::tm localTime(std::time_t moment);

}  // namespace celwheel
