#pragma once
// Paths are UTF-8 text inside the program. A std::filesystem::path made from a plain string reads
// it in the system's narrow encoding, which on Windows is no UTF-8; these go through char8_t,
// which every system reads as UTF-8, so that a folder or a name with non-ASCII letters is found.
#include <filesystem>
#include <string>
#include <string_view>

namespace celwheel {

inline std::filesystem::path pathFromUtf8(std::string_view text) {
  return {std::u8string(text.begin(), text.end())};
}

inline std::string utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

}  // namespace celwheel
