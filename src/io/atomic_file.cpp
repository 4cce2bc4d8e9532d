#include "io/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "io/temporary_name.h"

namespace celwheel {

namespace {

// The most links followed from one output, as the kernel's own limit for a path.
constexpr int kMaxLinks = 40;

Problem writeProblem(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return {Cause::DiskFull, std::strerror(error)};
    case EFBIG:
      return {Cause::DiskFull, "larger than the file-size limit"};
    default:
      return {Cause::Unwritable, std::strerror(error)};
  }
}

Problem refusal(std::string why) {
  return {Cause::Unwritable, std::move(why)};
}

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }

  [[nodiscard]] int fd() const { return fd_; }
  // Closes now, and says whether the close went well (a late write error shows here).
  bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_ = -1;
};

// "DIR/NAME" into DIR (or ".") and NAME.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::optional<std::string> linkText(int folder, const std::string& name) {
  std::array<char, PATH_MAX> text{};
  const ssize_t n = ::readlinkat(folder, name.c_str(), text.data(), text.size());
  if (n < 0 || static_cast<std::size_t>(n) >= text.size()) return std::nullopt;
  return std::string(text.data(), static_cast<std::size_t>(n));
}

// Where a write goes: the folder, open, the name in it, and the file that is there now, if any.
struct Target {
  Descriptor folder;
  std::string folderPath;
  std::string name;
  std::optional<struct stat> old;
};

Result<Target> findTarget(const std::string& path) {
  std::string current = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    auto [folderPath, name] = splitPath(current);
    Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd() < 0) {
      if (errno == ENOENT) return refusal("folder " + folderPath + " does not exist");
      if (errno == ENOTDIR) return refusal(folderPath + " is not a folder");
      return writeProblem(errno);
    }
    if (name.empty() || name == "." || name == "..") return refusal("not a regular file");
    struct stat info {};
    if (::fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return writeProblem(errno);
      if (links > 0) return refusal("a link to nothing");
      return Target{std::move(folder), std::move(folderPath), std::move(name), std::nullopt};
    }
    if (S_ISREG(info.st_mode)) {
      if ((info.st_mode & 0222) == 0) return refusal("the file is read-only");
      if (::faccessat(folder.fd(), name.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno == EACCES ? refusal("the file is read-only") : writeProblem(errno);
      }
      return Target{std::move(folder), std::move(folderPath), std::move(name), info};
    }
    if (!S_ISLNK(info.st_mode)) {
      return refusal(links > 0 ? "a link to something not a regular file" : "not a regular file");
    }
    // Anyone who may write the folder can plant a link; following it would write wherever they
    // chose with this user's rights.
    if (info.st_uid != ::geteuid() && info.st_uid != 0) {
      return refusal("a link owned by another user, not followed");
    }
    const std::optional<std::string> next = linkText(folder.fd(), name);
    if (!next) return refusal("a link that cannot be read");
    current = next->starts_with('/') ? *next : folderPath + "/" + *next;
  }
  return refusal("a chain of more than 40 links");
}

bool processIsGone(std::uint64_t process) {
  const auto pid = static_cast<pid_t>(process);
  return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Only this user's own temporaries: another's may belong to a process this one cannot see.
void removeAbandonedIn(int folder) {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return;
  }
  std::vector<std::string> abandoned;
  while (const dirent* entry = ::readdir(entries)) {
    const std::optional<std::uint64_t> writer = writerOf(entry->d_name);
    if (!writer || !processIsGone(*writer)) continue;
    struct stat info {};
    if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
      abandoned.emplace_back(entry->d_name);
    }
  }
  ::closedir(entries);
  for (const std::string& name : abandoned) ::unlinkat(folder, name.c_str(), 0);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes, int& error) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// The new file, written and flushed in its target's folder, not yet renamed over the target;
// removed unless committed.
class PreparedFile {
 public:
  PreparedFile() = default;
  PreparedFile(const PreparedFile&) = delete;
  PreparedFile& operator=(const PreparedFile&) = delete;
  ~PreparedFile() {
    if (!temporary_.empty()) ::unlinkat(target_.folder.fd(), temporary_.c_str(), 0);
  }

  Result<void> prepare(const std::string& path, std::span<const std::uint8_t> bytes) {
    Result<Target> found = findTarget(path);
    if (!found) return std::move(found).problem();
    target_ = std::move(*found);
    const int folder = target_.folder.fd();
    removeAbandonedIn(folder);
    // Unnamed until complete; a file system without such files gets a name that says whose it is.
    file_ = Descriptor(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file_.fd() < 0) {
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return writeProblem(errno);
      if (auto named = createNamed(); !named) return named;
    }
    int error = 0;
    if (!writeAll(file_.fd(), bytes, error)) return writeProblem(error);
    if (target_.old) {
      // Keep who owns the file where this user may; the mode always.
      if (::fchown(file_.fd(), target_.old->st_uid, target_.old->st_gid) != 0) {
        (void)::fchown(file_.fd(), static_cast<uid_t>(-1), target_.old->st_gid);
      }
      // A file system without modes (FAT) refuses any; there is none to keep.
      if (::fchmod(file_.fd(), target_.old->st_mode & 0777) != 0 && errno != EPERM &&
          errno != EOPNOTSUPP) {
        return writeProblem(errno);
      }
    }
    if (::fsync(file_.fd()) != 0) return writeProblem(errno);
    if (!temporary_.empty() && !file_.close()) return writeProblem(errno);
    return {};
  }

  Result<void> commit() {
    const int folder = target_.folder.fd();
    if (temporary_.empty()) {
      if (auto named = nameUnnamed(); !named) return named;
      if (!file_.close()) return writeProblem(errno);
    }
    if (::renameat(folder, temporary_.c_str(), folder, target_.name.c_str()) != 0) {
      return writeProblem(errno);
    }
    temporary_.clear();
    // Flush the folder so the rename itself survives a crash.
    ::fsync(folder);
    return {};
  }

 private:
  Result<void> createNamed() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = temporaryName(target_.name, static_cast<std::uint64_t>(::getpid()));
      file_ = Descriptor(::openat(target_.folder.fd(), name.c_str(),
                                  O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666));
      if (file_.fd() >= 0) {
        temporary_ = std::move(name);
        return {};
      }
      if (errno != EEXIST) return writeProblem(errno);
    }
    return writeProblem(EEXIST);
  }

  // An unnamed file gets its name through /proc, or directly where the process may (root).
  Result<void> nameUnnamed() {
    const std::string self = "/proc/self/fd/" + std::to_string(file_.fd());
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = temporaryName(target_.name, static_cast<std::uint64_t>(::getpid()));
      if (::linkat(AT_FDCWD, self.c_str(), target_.folder.fd(), name.c_str(), AT_SYMLINK_FOLLOW) ==
              0 ||
          (errno != EEXIST &&
           ::linkat(file_.fd(), "", target_.folder.fd(), name.c_str(), AT_EMPTY_PATH) == 0)) {
        temporary_ = std::move(name);
        return {};
      }
      if (errno != EEXIST) return writeProblem(errno);
    }
    return writeProblem(EEXIST);
  }

  Target target_;
  Descriptor file_;
  std::string temporary_;  // the new file's name, once it has one
};

}  // namespace

void letWritesPastTheFileSizeLimitFail() {
  std::signal(SIGXFSZ, SIG_IGN);
}

Result<void> writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  PreparedFile file;
  if (Result<void> prepared = file.prepare(path, bytes); !prepared) return prepared;
  return file.commit();
}

Result<void> writeFilesTogether(std::span<const FileToWrite> files) {
  std::vector<PreparedFile> prepared(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (Result<void> done = prepared[i].prepare(files[i].path, files[i].bytes); !done)
      return std::move(done).problem().after(files[i].path + ": ");
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (Result<void> done = prepared[i].commit(); !done)
      return std::move(done).problem().after(files[i].path + ": ");
  }
  return {};
}

Result<void> checkReplaceable(const std::string& path) {
  Result<Target> target = findTarget(path);
  if (!target) return std::move(target).problem();
  // The new file is made in the folder, so a folder the user may not write refuses the output
  // before any work is done, as a write would after it.
  if (::faccessat(target->folder.fd(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
    if (errno == EACCES) return refusal("folder " + target->folderPath + " is not writable");
    if (errno == EROFS) return refusal("folder " + target->folderPath + " is on a read-only disk");
  }
  return {};
}

void removeAbandonedTemporaries(const std::string& folder) {
  const Descriptor open(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (open.fd() >= 0) removeAbandonedIn(open.fd());
}

}  // namespace celwheel
