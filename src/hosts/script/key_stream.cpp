/*
 * Turns the bytes of a pipe into script keys, a block at a time. readMore feeds the reader until
 * an end, an error or the limit sets ended_, and ending then tells why. Between calls the player
 * takes its keys from script().
 */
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
  // Leaves one owner of the descriptor, or both destructors would close it.
  other.fd_ = -1;
  other.owned_ = false;
}

KeyStream::~KeyStream() {
  if (owned_ && fd_ >= 0) closeKeyPipe(fd_);
}

Result<void> KeyStream::ending() const {
  if (reader_.failed()) return reader_.status();
  if (pipeProblem_) return *pipeProblem_;
  return {};
}

KeyStream::Reading KeyStream::readMore(Wait wait) {
  if (ended_) return Reading::Ended;
  // Reading an empty pipe would block, so a caller that won't wait turns back here.
  if (wait == Wait::No && keyPipeIsEmpty(fd_)) return Reading::GoesOn;
  std::array<char, 4096> buffer{};
  Result<std::size_t> got = readKeyPipe(fd_, buffer.data(), buffer.size());
  if (!got || *got == 0) {
    if (!got) pipeProblem_ = std::move(got).problem();
    // The last token may have no white space after it; this completes it.
    reader_.end();
    ended_ = true;
    return Reading::Ended;
  }
  // bytesRead_ never passes the limit, so this cannot wrap: after 67108000 bytes, 864 of a
  // 4096-byte block are usable.
  const std::size_t usable = std::min(*got, kKeyFileLimit - bytesRead_);
  bytesRead_ += usable;
  reader_.feed({buffer.data(), usable});
  if (usable < *got) {
    pipeProblem_ =
        Problem{Cause::TooLarge, "larger than " + std::to_string(kKeyFileLimit) + " bytes"};
    ended_ = true;
  }
  if (reader_.failed()) ended_ = true;
  return ended_ ? Reading::Ended : Reading::GoesOn;
}

}  // namespace celwheel
