#include "io/screenshot_name.h"

#include <cstddef>

namespace celwheel {

namespace {

// `value` in at least `width` digits. Written out rather than by strftime, which the page's
// emscripten library makes in JavaScript of the first download.
std::string digits(int value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

std::string screenshotFileName(const std::tm& localTime, int attempt) {
  std::string name = "celwheel-" + digits(localTime.tm_year + 1900, 4) +
                     digits(localTime.tm_mon + 1, 2) + digits(localTime.tm_mday, 2) + "-" +
                     digits(localTime.tm_hour, 2) + digits(localTime.tm_min, 2) +
                     digits(localTime.tm_sec, 2);
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return name + ".png";
}

}  // namespace celwheel
