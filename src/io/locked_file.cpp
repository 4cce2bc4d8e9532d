#include "io/locked_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace celwheel {

namespace {

// A name beside `path` that no other program uses at the same moment.
std::string temporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".new-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes, int& errorNumber) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      errorNumber = errno;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

bool sameFile(int fd, const std::string& path) {
  struct stat open {};
  struct stat named {};
  return fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A new file under a temporary name, locked and holding `bytes`; -1 with errorNumber on failure.
int lockedTemporary(const std::string& temporary, std::span<const std::uint8_t> bytes,
                    int& errorNumber) {
  const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    errorNumber = errno;
    return -1;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !writeAll(fd, bytes, errorNumber)) {
    if (errorNumber == 0) errorNumber = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return -1;
  }
  return fd;
}

}  // namespace

LockedFile::LockedFile(LockedFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

LockedFile::~LockedFile() {
  close();
}

void LockedFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

LockedFile::Opened LockedFile::lockExisting(const std::string& path) {
  // A holder that replaces the file while the lock is being taken leaves this with the old one;
  // the new one is then tried again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {errno == ENOENT ? Taken::Missing : Taken::Failed, std::nullopt};
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return {error == EWOULDBLOCK ? Taken::InUse : Taken::Failed, std::nullopt};
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(fd);
      return {Taken::Failed, std::nullopt};
    }
    if (sameFile(fd, path)) return {Taken::Locked, LockedFile(fd, path)};
    ::close(fd);
  }
  return {Taken::InUse, std::nullopt};
}

std::optional<LockedFile> LockedFile::create(const std::string& path,
                                             std::span<const std::uint8_t> bytes,
                                             int& errorNumber) {
  errorNumber = 0;
  const std::string temporary = temporaryName(path);
  const int fd = lockedTemporary(temporary, bytes, errorNumber);
  if (fd < 0) return std::nullopt;
  // link() never replaces: of two programs making the same name, one gets EEXIST.
  const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
  if (!linked) errorNumber = errno;
  ::unlink(temporary.c_str());
  if (!linked) {
    ::close(fd);
    return std::nullopt;
  }
  return LockedFile(fd, path);
}

bool LockedFile::append(std::span<const std::uint8_t> bytes, int& errorNumber) {
  return writeAll(fd_, bytes, errorNumber);
}

bool LockedFile::replace(std::span<const std::uint8_t> bytes, int& errorNumber) {
  errorNumber = 0;
  const std::string temporary = temporaryName(path_);
  const int fd = lockedTemporary(temporary, bytes, errorNumber);
  if (fd < 0) return false;
  if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
    errorNumber = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  close();
  fd_ = fd;
  return true;
}

std::optional<std::vector<std::uint8_t>> LockedFile::read(std::size_t limit) const {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> chunk(1 << 16);
  off_t at = 0;
  while (bytes.size() < limit) {
    const ssize_t got =
        ::pread(fd_, chunk.data(), std::min(chunk.size(), limit - bytes.size()), at);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    at += got;
  }
  return bytes;
}

bool LockedFile::rename(const std::string& newPath) {
  if (std::rename(path_.c_str(), newPath.c_str()) != 0) return false;
  path_ = newPath;
  return true;
}

void LockedFile::remove() {
  if (fd_ >= 0) ::unlink(path_.c_str());
  close();
}

int LockedFile::duplicate() const {
  return fd_ >= 0 ? fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1;
}

void flushAndClose(int fd) {
  if (fd < 0) return;
  fdatasync(fd);
  ::close(fd);
}

}  // namespace celwheel
