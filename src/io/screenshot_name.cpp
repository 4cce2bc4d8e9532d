#include "io/screenshot_name.h"

#include <array>

namespace celwheel {

std::string screenshotFileName(const std::tm& localTime, int attempt) {
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &localTime);
  std::string name = std::string("celwheel-") + stamp.data();
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return name + ".png";
}

}  // namespace celwheel
