/*
 * Serves the disk commands from a mirror of the browser's folder in the current directory. Each
 * method takes hold of the folder before touching it, which also brings the mirror up to date.
 * Reads then use the mirror, while write goes through the page, whose result code becomes the
 * error given.
 */
#include "hosts/web/kept_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "hosts/web/page.h"
#include "io/bounded_file.h"

namespace celwheel {

namespace {

enum class Entries { All, RegularFiles };

// The mirror's entries, in byte order; regular files are those a link leads to as well.
std::vector<std::string> mirrorEntries(Entries which) {
  std::vector<std::string> names;
  DIR* folder = ::opendir(".");
  // A folder that cannot be opened counts as empty.
  if (folder == nullptr) return names;
  while (const dirent* entry = ::readdir(folder)) {
    std::string name(entry->d_name);
    if (name == "." || name == "..") continue;
    struct stat status {};
    // stat follows links, so a link to a regular file passes and a dangling one is left out.
    if (which == Entries::RegularFiles &&
        (::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode))) {
      continue;
    }
    names.push_back(std::move(name));
  }
  ::closedir(folder);
  // readdir promises no order; sorted, "A.CWL" comes before "a.cwl" every time.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::optional<std::string> KeptFolderFiles::find(std::string_view name) {
  celwheel_page_hold_folder();
  const std::string exact(name);
  struct stat status {};
  // An exact name wins over one that differs in case. lstat finds a link even when its target is
  // gone.
  if (::lstat(exact.c_str(), &status) == 0) return exact;
  return firstMatchIgnoringCase(mirrorEntries(Entries::All), name);
}

Result<std::vector<std::uint8_t>> KeptFolderFiles::read(const std::string& name, std::size_t limit,
                                                        PastLimit past) {
  celwheel_page_hold_folder();
  return readBoundedFile(name, limit, past);
}

std::vector<std::string> KeptFolderFiles::fileNames() {
  celwheel_page_hold_folder();
  return mirrorEntries(Entries::RegularFiles);
}

Result<void> KeptFolderFiles::write(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (!isPlainFileName(name)) return Problem{Cause::Unwritable, "not a plain file name"};
  // The page takes the size as an int, so a larger one would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    return Problem{Cause::DiskFull, "larger than the browser stores"};
  }
  celwheel_page_hold_folder();
  switch (celwheel_page_store_file(name.c_str(), bytes.data(), static_cast<int>(bytes.size()))) {
    case 0:
      return {};
    case 2:
      return Problem{Cause::DiskFull, "the browser's storage for the page is full"};
    default:
      return Problem{Cause::Unwritable, "the browser did not keep the file"};
  }
}

}  // namespace celwheel
