#include "io/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace celwheel {

namespace {

constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

Problem failed(int error) {
  if (error == ENOENT || error == ENOTDIR) return {Cause::Missing, "no such file"};
  return {Cause::Unreadable, std::strerror(error)};
}

Problem notRegular() {
  return {Cause::Unreadable, "not a regular file"};
}

Problem tooLarge(std::size_t limit) {
  return {Cause::TooLarge, "larger than " + std::to_string(limit) + " bytes"};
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
Result<int> openChecked(const std::string& path, bool pipeAllowed, struct stat& info) {
  if (::stat(path.c_str(), &info) != 0) return failed(errno);
  const bool pipe = S_ISFIFO(info.st_mode);
  if (!S_ISREG(info.st_mode) && !(pipeAllowed && pipe)) return notRegular();
  // A regular file never blocks; O_NONBLOCK keeps a FIFO swapped in since the check from waiting.
  const int flags = O_RDONLY | O_NOCTTY | O_CLOEXEC | (pipe ? 0 : O_NONBLOCK);
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return failed(errno);
  const mode_t expected = info.st_mode & S_IFMT;
  if (::fstat(fd, &info) != 0 || (info.st_mode & S_IFMT) != expected) {
    ::close(fd);
    return notRegular();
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

Result<std::vector<std::uint8_t>> readBoundedFile(const std::string& path, std::size_t limit,
                                                  PastLimit past) {
  struct stat info {};
  Result<int> opened = openChecked(path, false, info);
  if (!opened) return std::move(opened).problem();
  const OpenFile open(*opened);
  const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
  if (past == PastLimit::Refuse && size > limit) return tooLarge(limit);
  // One byte past the limit tells a file that grew beyond it since the check.
  const std::size_t wanted = past == PastLimit::Refuse && limit < SIZE_MAX ? limit + 1 : limit;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(std::min(size, limit));
  std::array<char, kChunkBytes> chunk{};
  while (bytes.size() < wanted) {
    const ssize_t n =
        readSome(open.fd(), chunk.data(), std::min(chunk.size(), wanted - bytes.size()));
    if (n < 0) return failed(errno);
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
  }
  if (bytes.size() > limit) return tooLarge(limit);
  return bytes;
}

Result<void> checkReadableFile(const std::string& path) {
  struct stat info {};
  Result<int> opened = openChecked(path, false, info);
  if (!opened) return std::move(opened).problem();
  const OpenFile open(*opened);
  return {};
}

Result<void> streamBoundedFile(const std::string& path, std::size_t limit,
                               const ChunkReader& chunk) {
  struct stat info {};
  Result<int> opened = openChecked(path, true, info);
  if (!opened) return std::move(opened).problem();
  const OpenFile open(*opened);
  if (S_ISREG(info.st_mode) &&
      static_cast<std::uintmax_t>(std::max<off_t>(info.st_size, 0)) > limit)
    return tooLarge(limit);
  return streamBoundedDescriptor(open.fd(), limit, chunk);
}

Result<void> streamBoundedDescriptor(int fd, std::size_t limit, const ChunkReader& chunk) {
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
    if (usable < got) return tooLarge(limit);
  }
}

}  // namespace celwheel
