/*
 * Gives access to the files of one folder and holds the rules for names in it.
 * CurrentDirectoryFiles joins each name to its folder, where an empty folder means the current
 * directory, and passes the work to the bounded reader, the atomic writer and the folder lock. The
 * free functions below it work through the DiskFiles interface and choose or filter names,
 * ignoring ASCII case.
 */
#include "files/disk_files.h"

#include <algorithm>
#include <filesystem>

#include "encoding/ascii_case.h"
#include "io/atomic_file.h"
#include "io/folder_lock.h"
#include "io/utf8_path.h"

namespace celwheel {

std::optional<std::string> CurrentDirectoryFiles::find(std::string_view name) {
  std::error_code error;
  const std::string exact(name);
  // The exact spelling wins over any other case. symlink_status does not follow links, so a link
  // whose target is gone is still found. If the status cannot be read, the scan below decides.
  if (std::filesystem::symlink_status(folder_ / pathFromUtf8(exact), error).type() !=
          std::filesystem::file_type::not_found &&
      !error) {
    return exact;
  }
  std::vector<std::string> entries;
  for (std::filesystem::directory_iterator it(folder_.empty() ? "." : folder_, error), end;
       !error && it != end; it.increment(error)) {
    entries.push_back(utf8FromPath(it->path().filename()));
  }
  return firstMatchIgnoringCase(entries, name);
}

Result<std::vector<std::uint8_t>> CurrentDirectoryFiles::read(const std::string& name,
                                                              std::size_t limit, PastLimit past) {
  return readBoundedFile(utf8FromPath(folder_ / pathFromUtf8(name)), limit, past);
}

Result<void> CurrentDirectoryFiles::write(const std::string& name,
                                          std::span<const std::uint8_t> bytes) {
  return writeFileAtomically(utf8FromPath(folder_ / pathFromUtf8(name)), bytes);
}

namespace {

// A writer holds the folder for a few milliseconds; this long means it is stuck.
constexpr std::chrono::seconds kCataloguePatience{10};

// Keeps the lock alive for as long as the caller keeps the Hold.
class HeldFolder final : public DiskFiles::Hold {
 public:
  explicit HeldFolder(FolderLock lock) : lock_(std::move(lock)) {}

 private:
  FolderLock lock_;
};

}  // namespace

Result<std::unique_ptr<DiskFiles::Hold>> CurrentDirectoryFiles::holdCatalogue() {
  Result<FolderLock> lock =
      FolderLock::take(folder_.empty() ? "." : utf8FromPath(folder_), kCataloguePatience);
  if (!lock) return std::move(lock).problem();
  return std::unique_ptr<Hold>(std::make_unique<HeldFolder>(std::move(*lock)));
}

std::vector<std::string> CurrentDirectoryFiles::fileNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder_.empty() ? "." : folder_, error), end;
       !error && it != end; it.increment(error)) {
    // Has its own error code: an entry that cannot be examined is left out, whereas setting the
    // loop's code would end the listing.
    std::error_code ignored;
    if (it->is_regular_file(ignored)) names.push_back(utf8FromPath(it->path().filename()));
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> firstMatchIgnoringCase(const std::vector<std::string>& entries,
                                                  std::string_view name) {
  std::optional<std::string> found;
  for (const std::string& candidate : entries) {
    // Among several matches the smallest in byte order is taken, so the answer does not hang on
    // directory order: of "A" and "a" it is "A".
    if (equalIgnoringAsciiCase(candidate, name) && (!found || candidate < *found))
      found = candidate;
  }
  return found;
}

// Refusing a leading dot also rules out "." and "..", and refusing both slashes keeps the name
// inside the folder.
bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (const char c : name) {
    // As a signed char, a UTF-8 byte from 128 up would be negative and fail the test for control
    // characters.
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || code < 32 || code == 127) return false;
  }
  return true;
}

// Tries the full name first and the name cut to the classic length only if that finds nothing, so
// a long-named file is preferred to its shortened namesake.
std::optional<std::string> findAnimationFile(DiskFiles& files, std::string_view name) {
  if (auto found = files.find(std::string(name) + std::string(kAnimationExtension))) return found;
  if (name.size() > kClassicNameLength) {
    return files.find(std::string(name.substr(0, kClassicNameLength)) +
                      std::string(kAnimationExtension));
  }
  return std::nullopt;
}

bool isEnterableName(std::string_view name) {
  if (name.empty() || name.size() > kClassicNameLength) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

std::vector<std::string> folderAnimationNames(DiskFiles& files) {
  std::vector<std::string> names;
  for (const std::string& file : files.fileNames()) {
    // Skips a name that is nothing but the extension, and keeps the subtraction below from
    // wrapping around.
    if (file.size() <= kAnimationExtension.size()) continue;
    const std::string_view stem(file.data(), file.size() - kAnimationExtension.size());
    if (!equalIgnoringAsciiCase(std::string_view(file).substr(stem.size()), kAnimationExtension))
      continue;
    // Lowered before the check, because isEnterableName accepts no capitals.
    std::string name = lowerAscii(stem);
    if (isEnterableName(name)) names.push_back(std::move(name));
  }
  // Sorted again since lowering can change the order: "B" came before "a", but "b" comes after it.
  // unique drops only neighbours, so files that differ in case alone become one name only once
  // sorted.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace celwheel
