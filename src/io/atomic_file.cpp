#include "io/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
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

#include "io/atomic_file_common.h"
#include "io/descriptor.h"
#include "io/open_folder.h"
#include "io/temporary_name.h"

namespace celwheel {

namespace {

// The file system /proc is on, whose fd folder holds the process's open descriptors as links.
constexpr decltype(statfs::f_type) kProcFileSystem = 0x9fa0;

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

// "DIR/NAME" into DIR (or ".") and NAME.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::optional<std::string> linkText(int link) {
  std::array<char, PATH_MAX> text{};
  const ssize_t n = ::readlinkat(link, "", text.data(), text.size());
  if (n < 0 || static_cast<std::size_t>(n) >= text.size()) return std::nullopt;
  return std::string(text.data(), static_cast<std::size_t>(n));
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `folder` is the folder of this process's open descriptors (/proc/self/fd, which
// /dev/stdout and /dev/fd lead to).
bool holdsOwnDescriptors(int folder) {
  struct stat info {};
  if (::fstat(folder, &info) != 0) return false;
  for (const char* own : {"/proc/self/fd", "/proc/thread-self/fd"}) {
    struct stat ownInfo {};
    if (::stat(own, &ownInfo) == 0 && sameFile(info, ownInfo)) return true;
  }
  return false;
}

std::optional<int> descriptorNumber(const std::string& name) {
  if (name.empty() || name.size() > 9) return std::nullopt;
  int n = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string descriptorName(int fd) {
  if (fd == STDOUT_FILENO) return "standard output";
  if (fd == STDERR_FILENO) return "standard error";
  return "descriptor " + std::to_string(fd);
}

// A descriptor a path named can take the bytes only when it is open for writing.
Result<void> checkWritableDescriptor(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return write_refusal::refused(descriptorName(fd) + " is not open");
  if ((flags & O_ACCMODE) == O_RDONLY)
    return write_refusal::refused(descriptorName(fd) + " is not open for writing");
  return {};
}

// Where a write goes: the folder, open, the name in it, and the file that is there now, if any;
// or, for a path to one of this process's open descriptors (/dev/stdout), that descriptor.
struct Target {
  OpenFolder folder;
  std::string name;
  std::optional<struct stat> old;
  int descriptor = -1;
};

Result<Target> findTarget(const std::string& path) {
  auto [folderPath, name] = splitPath(path);
  Result<OpenFolder> folder = OpenFolder::open(folderPath);
  if (!folder) return write_refusal::refused(folder.problem().text);
  int links = kMostLinksInAPath;
  for (bool throughLink = false;; throughLink = true) {
    if (Result<void> named = write_refusal::checkName(name); !named)
      return std::move(named).problem();
    const int dir = folder->native();
    struct statfs system {};
    if (::fstatfs(dir, &system) == 0 && system.f_type == kProcFileSystem) {
      // Replacing the file a descriptor is open on would lose what the descriptor's other
      // writers put there (`{ echo; celwheel export … --png /dev/stdout; } > log`): the bytes
      // go to the descriptor itself, at its place.
      const std::optional<int> fd = descriptorNumber(name);
      if (!fd || !holdsOwnDescriptors(dir)) {
        return write_refusal::refused("a file of /proc, not replaced");
      }
      Target target{std::move(*folder), std::move(name), std::nullopt, *fd};
      return target;
    }
    struct stat info {};
    if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return writeProblem(errno);
      if (throughLink) return write_refusal::linkToNothing();
      return Target{std::move(*folder), std::move(name), std::nullopt};
    }
    if (S_ISREG(info.st_mode)) {
      if ((info.st_mode & 0222) == 0) return write_refusal::readOnlyFile();
      if (::faccessat(dir, name.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno == EACCES ? write_refusal::readOnlyFile() : writeProblem(errno);
      }
      return Target{std::move(*folder), std::move(name), info};
    }
    if (!S_ISLNK(info.st_mode)) return write_refusal::notARegularFile(throughLink);
    // The link itself, open, so that its owner and its text are those of one link.
    const Descriptor link(::openat(dir, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!link.open() || ::fstat(link.fd(), &info) != 0) return writeProblem(errno);
    if (!S_ISLNK(info.st_mode)) return write_refusal::notARegularFile(false);
    if (Result<void> follow = write_refusal::mayFollowLink(ownerMayBeTrusted(info.st_uid), links);
        !follow) {
      return std::move(follow).problem();
    }
    const std::optional<std::string> next = linkText(link.fd());
    if (!next) return write_refusal::refused("a link that cannot be read");
    auto [nextFolder, nextName] = splitPath(*next);
    Result<OpenFolder> within = folder->openWithin(nextFolder, links);
    if (!within) return write_refusal::refused(within.problem().text);
    folder = std::move(within);
    name = std::move(nextName);
  }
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

Result<void> writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return writeProblem(n < 0 ? errno : ENOSPC);
    written += static_cast<std::size_t>(n);
  }
  return {};
}

// The new file renamed over the target at the commit, unnamed until then where the file system
// allows. For a descriptor the path named, the bytes wait for the commit.
class PosixPreparedFile final : public PreparedFile {
 public:
  explicit PosixPreparedFile(NewFile how) : how_(how) {}
  ~PosixPreparedFile() override {
    if (!temporary_.empty()) ::unlinkat(target_.folder.native(), temporary_.c_str(), 0);
  }

  Result<void> prepare(const std::string& path, std::span<const std::uint8_t> bytes) override {
    Result<Target> found = findTarget(path);
    if (!found) return std::move(found).problem();
    target_ = std::move(*found);
    if (target_.descriptor >= 0) {
      bytes_ = bytes;
      return checkWritableDescriptor(target_.descriptor);
    }
    const int folder = target_.folder.native();
    removeAbandonedIn(folder);
    // A new file replacing another is open to its owner alone until it has the old one's owner
    // and mode, and those before any byte is in it: a file system without unnamed files (NFS,
    // SMB, FAT) shows the new file under its temporary name all the while it is written.
    const mode_t creation = target_.old ? 0600 : 0666;
    // Unnamed until complete; a file system without such files gets a name that says whose it is.
    if (how_ == NewFile::UnnamedWherePossible) {
      file_ = Descriptor(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, creation));
      if (!file_.open() && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return writeProblem(errno);
      }
    }
    if (!file_.open()) {
      if (auto named = createNamed(creation); !named) return named;
    }
    if (target_.old) {
      if (Result<void> kept = keepOwnerAndMode(*target_.old); !kept) return kept;
    }
    if (Result<void> written = writeAll(file_.fd(), bytes); !written) return written;
    if (::fsync(file_.fd()) != 0) return writeProblem(errno);
    if (!temporary_.empty() && !file_.close()) return writeProblem(errno);
    return {};
  }

  Result<void> commit() override {
    if (target_.descriptor >= 0) return writeAll(target_.descriptor, bytes_);
    const int folder = target_.folder.native();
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
  // Keeps who owns the file where this user may; the mode always, less what the group may do
  // when the group could not be kept (another group must not gain what the old one had).
  Result<void> keepOwnerAndMode(const struct stat& old) {
    mode_t mode = old.st_mode & 0777;
    if (::fchown(file_.fd(), old.st_uid, old.st_gid) != 0 &&
        ::fchown(file_.fd(), static_cast<uid_t>(-1), old.st_gid) != 0) {
      struct stat now {};
      if (::fstat(file_.fd(), &now) != 0 || now.st_gid != old.st_gid) mode &= ~mode_t{070};
    }
    // A file system without modes (FAT) refuses any; there is none to keep.
    if (::fchmod(file_.fd(), mode) != 0 && errno != EPERM && errno != EOPNOTSUPP) {
      return writeProblem(errno);
    }
    return {};
  }

  Result<void> createNamed(mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = temporaryName(target_.name, static_cast<std::uint64_t>(::getpid()));
      file_ = Descriptor(::openat(target_.folder.native(), name.c_str(),
                                  O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
      if (file_.open()) {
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
    const int folder = target_.folder.native();
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = temporaryName(target_.name, static_cast<std::uint64_t>(::getpid()));
      if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
          (errno != EEXIST && ::linkat(file_.fd(), "", folder, name.c_str(), AT_EMPTY_PATH) == 0)) {
        temporary_ = std::move(name);
        return {};
      }
      if (errno != EEXIST) return writeProblem(errno);
    }
    return writeProblem(EEXIST);
  }

  NewFile how_;
  Target target_;
  Descriptor file_;
  std::string temporary_;                // the new file's name, once it has one
  std::span<const std::uint8_t> bytes_;  // for a descriptor, written at the commit
};

}  // namespace

void letWritesPastTheFileSizeLimitFail() {
  std::signal(SIGXFSZ, SIG_IGN);
}

std::unique_ptr<PreparedFile> makePreparedFile(NewFile how) {
  return std::make_unique<PosixPreparedFile>(how);
}

Result<void> checkReplaceable(const std::string& path) {
  Result<Target> target = findTarget(path);
  if (!target) return std::move(target).problem();
  if (target->descriptor >= 0) return checkWritableDescriptor(target->descriptor);
  // The new file is made in the folder, so a folder the user may not write refuses the output
  // before any work is done, as a write would after it.
  const std::string& folder = target->folder.path();
  if (::faccessat(target->folder.native(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
    if (errno == EACCES) return write_refusal::folderNotWritable(folder);
    if (errno == EROFS) return write_refusal::folderOnReadOnlyDisk(folder);
  }
  return {};
}

void removeAbandonedTemporaries(const std::string& folder) {
  const Result<OpenFolder> open = OpenFolder::open(folder);
  if (open) removeAbandonedIn(open->native());
}

}  // namespace celwheel
