#include "io/open_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "io/descriptor.h"
#include "io/open_folder_common.h"

namespace celwheel {

namespace {

// A part of the path still to walk; `shown` parts are the user's own words, and name the folder
// in messages, while the parts a link's text adds are walked under the link's name.
struct Part {
  std::string name;
  bool shown;
};

constexpr std::string_view kSeparators = "/";

// The parts of `path`, last first, so that the next is at the back.
void pushParts(std::vector<Part>& parts, std::string_view path, bool shown) {
  const std::vector<std::string> in = folder_walk::partsOf(path, kSeparators);
  for (auto name = in.rbegin(); name != in.rend(); ++name) parts.push_back({*name, shown});
}

Problem systemProblem(const std::string& where, int error) {
  return folder_walk::systemProblem(where, std::strerror(error));
}

// The text of the link open as `link` (opened with O_PATH | O_NOFOLLOW), read from that very
// link, so it cannot be swapped between the check of its owner and the reading.
std::optional<std::string> linkText(int link) {
  std::array<char, PATH_MAX> text{};
  const ssize_t n = ::readlinkat(link, "", text.data(), text.size());
  if (n < 0 || static_cast<std::size_t>(n) >= text.size()) return std::nullopt;
  return std::string(text.data(), static_cast<std::size_t>(n));
}

int openRoot() {
  return ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

bool ownerMayBeTrusted(unsigned owner) {
  return owner == ::geteuid() || owner == 0;
}

void OpenFolder::close() {
  if (open_) ::close(handle_);
  open_ = false;
}

// Each part is opened with O_PATH | O_NOFOLLOW from the folder before it, which opens a link
// itself rather than what it leads to; a link is followed by walking its text from that folder.
Result<OpenFolder> OpenFolder::walk(const OpenFolder* from, std::string_view path, bool make,
                                    int& links) {
  std::string shown = from != nullptr ? from->path_ : (path.starts_with('/') ? "/" : ".");
  Descriptor current;
  if (path.starts_with('/')) {
    current = Descriptor(openRoot());
  } else if (from != nullptr) {
    current = Descriptor(::fcntl(from->handle_, F_DUPFD_CLOEXEC, 0));
  } else {
    current = Descriptor(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  if (!current.open()) return systemProblem(shown, errno);
  std::vector<Part> parts;
  pushParts(parts, path, true);
  while (!parts.empty()) {
    const Part part = std::move(parts.back());
    parts.pop_back();
    const std::string here =
        part.shown ? folder_walk::joined(shown, part.name, kSeparators) : shown;
    Descriptor next(::openat(current.fd(), part.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!next.open() && errno == ENOENT && make) {
      if (::mkdirat(current.fd(), part.name.c_str(), 0700) != 0 && errno != EEXIST) {
        return folder_walk::cannotMake(here, std::strerror(errno));
      }
      next = Descriptor(::openat(current.fd(), part.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    }
    if (!next.open()) {
      if (errno == ENOENT) return folder_walk::missing(here);
      if (errno == ENOTDIR) return folder_walk::notAFolder(shown);
      return systemProblem(here, errno);
    }
    struct stat info {};
    if (::fstat(next.fd(), &info) != 0) return systemProblem(here, errno);
    if (S_ISDIR(info.st_mode)) {
      current = std::move(next);
      shown = here;
      continue;
    }
    if (!S_ISLNK(info.st_mode)) return folder_walk::notAFolder(here);
    if (Result<void> follow =
            folder_walk::mayFollowLink(here, ownerMayBeTrusted(info.st_uid), links);
        !follow) {
      return std::move(follow).problem();
    }
    const std::optional<std::string> text = linkText(next.fd());
    if (!text) return Problem{Cause::Unreadable, here + " is a link that cannot be read"};
    if (text->starts_with('/')) {
      current = Descriptor(openRoot());
      if (!current.open()) return systemProblem(here, errno);
    }
    pushParts(parts, *text, false);
    shown = here;
  }
  // The folder itself open for reading where the user may read it, so that it can be listed,
  // locked and flushed; else the path descriptor does for everything but those.
  Descriptor readable(::openat(current.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable.open()) current = std::move(readable);
  return OpenFolder(current.release(), std::move(shown));
}

std::vector<FolderEntry> entriesStartingWith(const OpenFolder& folder, const std::string& prefix) {
  std::vector<FolderEntry> found;
  const int listing = ::openat(folder.native(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return found;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return found;
  }
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    struct stat info {};
    if (!name.starts_with(prefix) ||
        ::fstatat(folder.native(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      continue;
    }
    found.push_back(
        {name, std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec});
  }
  ::closedir(entries);
  return found;
}

}  // namespace celwheel
