/*
 * Numbers its attempts at a file name until one is free, then renders the display and writes the
 * PNG. The caller gets the bare name, without the directory.
 */
#include "hosts/window/window_screenshot.h"

#include <system_error>
#include <utility>

#include "io/screenshot_name.h"
#include "io/utf8_path.h"
#include "pictures/png_file.h"

namespace celwheel {

Result<std::string> saveScreenshot(const Display& display, const std::filesystem::path& directory,
                                   const std::tm& localTime) {
  constexpr int kMaxAttempts = 1000;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    const std::string name = screenshotFileName(localTime, attempt);
    const std::filesystem::path path = directory / name;
    std::error_code error;
    // exists answers false when it fails, so error is asked too; otherwise a failed look would
    // pass for a free name.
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
