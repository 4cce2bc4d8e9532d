#include "hosts/script/key_stream.h"

#include <array>

#include "hosts/script/key_pipe.h"

namespace celwheel {

std::optional<KeyStream> KeyStream::openPipe(const std::string& path) {
  const std::optional<KeyPipe> pipe = openKeyPipe(path);
  if (!pipe) return std::nullopt;
  return KeyStream(pipe->fd, pipe->owned);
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
  if (owned_ && fd_ >= 0) closeKeyPipe(fd_);
}

const std::optional<KeyScriptError>& KeyStream::scriptError() const {
  return reader_.error();
}

bool KeyStream::readMore(Wait wait) {
  if (ended_) return false;
  if (wait == Wait::No && keyPipeIsEmpty(fd_)) return true;
  std::array<char, 4096> buffer{};
  const long got = readKeyPipe(fd_, buffer.data(), buffer.size(), pipeProblem_);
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
