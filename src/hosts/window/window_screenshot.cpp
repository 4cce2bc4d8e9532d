#include "hosts/window/window_screenshot.h"

#include <array>
#include <system_error>
#include <utility>

#include "io/utf8_path.h"
#include "pictures/png_file.h"

namespace celwheel {

std::string screenshotFileName(const std::tm& localTime, int attempt) {
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &localTime);
  std::string name = std::string("celwheel-") + stamp.data();
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return name + ".png";
}

Result<std::string> saveScreenshot(const Display& display, const std::filesystem::path& directory,
                                   const std::tm& localTime) {
  constexpr int kMaxAttempts = 1000;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    const std::string name = screenshotFileName(localTime, attempt);
    const std::filesystem::path path = directory / name;
    std::error_code error;
    if (std::filesystem::exists(path, error) || error) {
      if (error) return Problem{Cause::Refused, error.message()};
      continue;
    }
    RgbImage shown;
    display.render(shown);
    if (Result<void> written = writeRgbPng(utf8FromPath(path), shown); !written) {
      return std::move(written).problem();
    }
    return name;
  }
  return Problem{Cause::Refused, "too many screenshots in this second"};
}

}  // namespace celwheel
