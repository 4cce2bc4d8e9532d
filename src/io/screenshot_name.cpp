#include "io/screenshot_name.h"

#include <cstddef>

namespace celwheel {

std::string screenshotFileName(const std::tm& localTime, int attempt) {
  // Each field's digits written in place from the right, rather than by strftime (which the
  // page's emscripten library makes in JavaScript of the first download) or by joining strings.
  std::string name = "celwheel-00000000-000000";
  const auto put = [&name](std::size_t end, int value, std::size_t width) {
    for (std::size_t at = end - width; end > at; value /= 10) {
      name[--end] = static_cast<char>('0' + value % 10);
    }
  };
  put(13, localTime.tm_year + 1900, 4);
  put(15, localTime.tm_mon + 1, 2);
  put(17, localTime.tm_mday, 2);
  put(20, localTime.tm_hour, 2);
  put(22, localTime.tm_min, 2);
  put(24, localTime.tm_sec, 2);
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return name + ".png";
}

}  // namespace celwheel
