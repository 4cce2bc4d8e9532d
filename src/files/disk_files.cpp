#include "files/disk_files.h"

#include <filesystem>

#include "encoding/ascii_case.h"
#include "io/atomic_file.h"

namespace celwheel {

std::optional<std::string> CurrentDirectoryFiles::find(std::string_view name) {
  std::error_code error;
  const std::string exact(name);
  if (std::filesystem::symlink_status(folder_ / exact, error).type() !=
          std::filesystem::file_type::not_found &&
      !error) {
    return exact;
  }
  std::optional<std::string> found;
  for (std::filesystem::directory_iterator it(folder_.empty() ? "." : folder_, error), end;
       !error && it != end; it.increment(error)) {
    std::string candidate = it->path().filename().string();
    if (equalIgnoringAsciiCase(candidate, name) && (!found || candidate < *found))
      found = candidate;
  }
  return found;
}

Result<std::vector<std::uint8_t>> CurrentDirectoryFiles::read(const std::string& name,
                                                              std::size_t limit, PastLimit past) {
  return readBoundedFile((folder_ / name).string(), limit, past);
}

Result<void> CurrentDirectoryFiles::write(const std::string& name,
                                          std::span<const std::uint8_t> bytes) {
  return writeFileAtomically((folder_ / name).string(), bytes);
}

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || code < 32 || code == 127) return false;
  }
  return true;
}

std::optional<std::string> findAnimationFile(DiskFiles& files, std::string_view name) {
  if (auto found = files.find(std::string(name) + std::string(kAnimationExtension))) return found;
  if (name.size() > kClassicNameLength) {
    return files.find(std::string(name.substr(0, kClassicNameLength)) +
                      std::string(kAnimationExtension));
  }
  return std::nullopt;
}

}  // namespace celwheel
