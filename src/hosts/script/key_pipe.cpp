/*
 * Opens, polls, reads and closes a pipe of keys through POSIX descriptors.
 */
#include "hosts/script/key_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace celwheel {

namespace {

bool isPipe(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode);
}

}  // namespace

std::optional<KeyPipe> openKeyPipe(const std::string& path) {
  if (path == "-") {
    if (!isPipe(STDIN_FILENO)) return std::nullopt;
    return KeyPipe{STDIN_FILENO, false};
  }
  struct stat info {};
  // Tested before the open, so a path that is no pipe is refused unopened.
  if (::stat(path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  return KeyPipe{fd, true};
}

bool keyPipeIsEmpty(int fd) {
  pollfd ready{fd, POLLIN, 0};
  // A timeout of 0 makes poll return at once. An ended pipe or a failed poll does not give 0, so
  // both count as not empty.
  return ::poll(&ready, 1, 0) == 0;
}

Result<std::size_t> readKeyPipe(int fd, char* into, std::size_t size) {
  ssize_t got = 0;
  do {
    // A signal can interrupt the wait, which is no failure of the pipe, so the read is repeated.
    got = ::read(fd, into, size);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return Problem{Cause::Unreadable, std::strerror(errno)};
  return static_cast<std::size_t>(got);
}

void closeKeyPipe(int fd) {
  ::close(fd);
}

}  // namespace celwheel
