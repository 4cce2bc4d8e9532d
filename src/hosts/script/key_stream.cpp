#include "hosts/script/key_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace celwheel {

namespace {

bool isPipe(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode);
}

}  // namespace

std::optional<KeyStream> KeyStream::openPipe(const std::string& path) {
  if (path == "-") {
    if (!isPipe(STDIN_FILENO)) return std::nullopt;
    return KeyStream(STDIN_FILENO, false);
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  return KeyStream(fd, true);
}

KeyStream::KeyStream(KeyStream&& other) noexcept
    : fd_(other.fd_),
      owned_(other.owned_),
      ended_(other.ended_),
      bytesRead_(other.bytesRead_),
      reader_(std::move(other.reader_)),
      pipeProblem_(std::move(other.pipeProblem_)) {
  other.fd_ = -1;
  other.owned_ = false;
}

KeyStream::~KeyStream() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

const std::optional<KeyScriptError>& KeyStream::scriptError() const {
  return reader_.error();
}

bool KeyStream::readMore(Wait wait) {
  if (ended_) return false;
  if (wait == Wait::No) {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, 0) == 0) return true;
  }
  std::array<char, 4096> buffer{};
  ssize_t got = 0;
  do {
    got = ::read(fd_, buffer.data(), buffer.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) pipeProblem_ = std::strerror(errno);
  if (got <= 0) {
    reader_.end();
    ended_ = true;
    return false;
  }
  const auto usable = std::min(static_cast<std::size_t>(got), kKeyFileLimit - bytesRead_);
  bytesRead_ += usable;
  reader_.feed({buffer.data(), usable});
  if (usable < static_cast<std::size_t>(got)) {
    pipeProblem_ = "larger than " + std::to_string(kKeyFileLimit) + " bytes";
    ended_ = true;
  }
  if (reader_.failed()) ended_ = true;
  return !ended_;
}

}  // namespace celwheel
