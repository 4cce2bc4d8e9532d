/*
 * Writes the time through strftime into a fixed buffer and, from attempt 1 on, inserts the number
 * before the extension.
 */
#include "io/screenshot_name.h"

#include <array>
#include <cstddef>

namespace celwheel {

std::string screenshotFileName(const std::tm& localTime, int attempt) {
  std::array<char, 64> written{};
  std::string name(written.data(), std::strftime(written.data(), written.size(),
                                                 kScreenshotNamePattern, &localTime));
  constexpr std::size_t kSuffixLength = 4;  // ".png"
  // Counting back from the end needs the pattern to keep a four-character extension.
  if (attempt > 0) name.insert(name.size() - kSuffixLength, "-" + std::to_string(attempt));
  return name;
}

}  // namespace celwheel
