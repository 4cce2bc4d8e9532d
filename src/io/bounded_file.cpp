#include "io/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace celwheel {

namespace {

constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

ReadStatus failed(int error) {
  if (error == ENOENT || error == ENOTDIR) return {ReadOutcome::Missing, error};
  return {ReadOutcome::Failed, error};
}

// A descriptor closed when it goes out of scope.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int fd() const { return fd_; }

 private:
  int fd_;
};

// Opens `path` if it is a regular file (or a FIFO, when `pipeAllowed`); the type is checked before
// opening, since opening a FIFO waits for a writer and opening a device may act on it, and again on
// the open descriptor in case the name changed in between.
int openChecked(const std::string& path, bool pipeAllowed, ReadStatus& status, struct stat& info) {
  if (::stat(path.c_str(), &info) != 0) {
    status = failed(errno);
    return -1;
  }
  const bool pipe = S_ISFIFO(info.st_mode);
  if (!S_ISREG(info.st_mode) && !(pipeAllowed && pipe)) {
    status = {ReadOutcome::NotRegular, 0};
    return -1;
  }
  // A regular file never blocks; O_NONBLOCK keeps a FIFO swapped in since the check from waiting.
  const int flags = O_RDONLY | O_NOCTTY | O_CLOEXEC | (pipe ? 0 : O_NONBLOCK);
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    status = failed(errno);
    return -1;
  }
  const mode_t expected = info.st_mode & S_IFMT;
  if (::fstat(fd, &info) != 0 || (info.st_mode & S_IFMT) != expected) {
    ::close(fd);
    status = {ReadOutcome::NotRegular, 0};
    return -1;
  }
  return fd;
}

// read() that retries an interrupted call; -1 on error.
ssize_t readSome(int fd, void* into, std::size_t bytes) {
  ssize_t n = 0;
  do {
    n = ::read(fd, into, bytes);
  } while (n < 0 && errno == EINTR);
  return n;
}

}  // namespace

BoundedFile readBoundedFile(const std::string& path, std::size_t limit, PastLimit past) {
  BoundedFile file;
  struct stat info {};
  const OpenFile open(openChecked(path, false, file.status, info));
  if (open.fd() < 0) return file;
  const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
  if (past == PastLimit::Refuse && size > limit) {
    file.status = {ReadOutcome::TooLarge, 0};
    return file;
  }
  // One byte past the limit tells a file that grew beyond it since the check.
  const std::size_t wanted = past == PastLimit::Refuse && limit < SIZE_MAX ? limit + 1 : limit;
  file.bytes.reserve(std::min(size, limit));
  std::array<char, kChunkBytes> chunk{};
  while (file.bytes.size() < wanted) {
    const ssize_t n =
        readSome(open.fd(), chunk.data(), std::min(chunk.size(), wanted - file.bytes.size()));
    if (n < 0) {
      file.status = failed(errno);
      file.bytes.clear();
      return file;
    }
    if (n == 0) break;
    file.bytes.insert(file.bytes.end(), chunk.begin(), chunk.begin() + n);
  }
  if (file.bytes.size() > limit) {
    file.status = {ReadOutcome::TooLarge, 0};
    file.bytes.clear();
  }
  return file;
}

ReadStatus checkReadableFile(const std::string& path) {
  ReadStatus status;
  struct stat info {};
  const OpenFile open(openChecked(path, false, status, info));
  return status;
}

ReadStatus streamBoundedFile(const std::string& path, std::size_t limit, const ChunkReader& chunk) {
  ReadStatus status;
  struct stat info {};
  const OpenFile open(openChecked(path, true, status, info));
  if (open.fd() < 0) return status;
  if (S_ISREG(info.st_mode) &&
      static_cast<std::uintmax_t>(std::max<off_t>(info.st_size, 0)) > limit)
    return {ReadOutcome::TooLarge, 0};
  return streamBoundedDescriptor(open.fd(), limit, chunk);
}

ReadStatus streamBoundedDescriptor(int fd, std::size_t limit, const ChunkReader& chunk) {
  std::array<char, kChunkBytes> buffer{};
  std::size_t total = 0;
  for (;;) {
    const ssize_t n = readSome(fd, buffer.data(), buffer.size());
    if (n < 0) return failed(errno);
    if (n == 0) return {};
    const auto got = static_cast<std::size_t>(n);
    const std::size_t usable = std::min(got, limit - total);
    if (usable > 0 && !chunk({buffer.data(), usable})) return {};
    total += usable;
    if (usable < got) return {ReadOutcome::TooLarge, 0};
  }
}

std::string describeReadStatus(const ReadStatus& status, std::size_t limit) {
  switch (status.outcome) {
    case ReadOutcome::Read:
      return "read";
    case ReadOutcome::Missing:
      return "no such file";
    case ReadOutcome::NotRegular:
      return "not a regular file";
    case ReadOutcome::TooLarge:
      return "larger than " + std::to_string(limit) + " bytes";
    case ReadOutcome::Failed:
      return std::strerror(status.errorNumber);
  }
  return "unknown";
}

}  // namespace celwheel
