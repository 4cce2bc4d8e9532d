#pragma once
// Reading files named from outside the program (key scripts, pictures, the catalogue) under one set
// of rules: only a regular file is opened, unless the caller asks for a pipe, so a directory,
// device or socket is refused before it is opened and nothing hangs or grows without end; and no
// more than a stated number of bytes is ever read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace celwheel {

enum class ReadOutcome {
  Read,        // the bytes are there (or were all streamed)
  Missing,     // no such file
  NotRegular,  // a directory, device, socket, or a pipe where none was asked for
  TooLarge,    // more bytes than the limit, where the limit refuses rather than cuts
  Failed,      // opening or reading failed: errorNumber says why
};

struct ReadStatus {
  ReadOutcome outcome = ReadOutcome::Read;
  int errorNumber = 0;  // the errno, for Failed
};

// What happens to a file longer than the limit.
enum class PastLimit {
  Cut,     // only the first `limit` bytes are of use: read those, the rest is left unread
  Refuse,  // the file is TooLarge; a regular file's size is checked before a byte is read
};

struct BoundedFile {
  ReadStatus status;
  std::vector<std::uint8_t> bytes;
};

// A regular file whole (at most `limit` bytes).
BoundedFile readBoundedFile(const std::string& path, std::size_t limit, PastLimit past);

// Whether `path` is a regular file that can be opened for reading, checked as a read would check
// it, without reading a byte.
ReadStatus checkReadableFile(const std::string& path);

// Called with each piece of a stream in turn; false when the rest is of no use, which ends the
// reading there (and the stream counts as read).
using ChunkReader = std::function<bool(std::span<const char>)>;

// A regular file or a pipe (FIFO), read piece by piece so that memory stays with the caller's use
// of it; a stream longer than `limit` ends TooLarge (after `limit` bytes have been handed over).
ReadStatus streamBoundedFile(const std::string& path, std::size_t limit, const ChunkReader& chunk);
// The same for a descriptor already open, such as standard input.
ReadStatus streamBoundedDescriptor(int fd, std::size_t limit, const ChunkReader& chunk);

// A few words for a message: "no such file", "not a regular file", "larger than N bytes", or the
// system's text for the error.
std::string describeReadStatus(const ReadStatus& status, std::size_t limit);

}  // namespace celwheel
