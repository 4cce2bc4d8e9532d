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

#include "result/result.h"

namespace celwheel {

// What happens to a file longer than the limit.
enum class PastLimit {
  Cut,     // only the first `limit` bytes are of use: read those, the rest is left unread
  Refuse,  // the file is TooLarge; a regular file's size is checked before a byte is read
};

// A regular file whole (at most `limit` bytes). A problem says in a few words why not: "no such
// file" (cause Missing), "not a regular file", "larger than N bytes" (cause TooLarge), or the
// system's text for the error.
Result<std::vector<std::uint8_t>> readBoundedFile(const std::string& path, std::size_t limit,
                                                  PastLimit past);

// Whether `path` is a regular file that can be opened for reading, checked as a read would check
// it, without reading a byte.
Result<void> checkReadableFile(const std::string& path);

// Called with each piece of a stream in turn; false when the rest is of no use, which ends the
// reading there (and the stream counts as read).
using ChunkReader = std::function<bool(std::span<const char>)>;

// A regular file or a pipe (FIFO), read piece by piece so that memory stays with the caller's use
// of it; a stream longer than `limit` ends TooLarge (after `limit` bytes have been handed over).
Result<void> streamBoundedFile(const std::string& path, std::size_t limit,
                               const ChunkReader& chunk);
// The same for a descriptor already open, such as standard input.
Result<void> streamBoundedDescriptor(int fd, std::size_t limit, const ChunkReader& chunk);

}  // namespace celwheel
