#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a temporary file in the
// same directory, are flushed, and the temporary file is renamed over the target. Only a regular
// file is ever replaced: a target that exists as anything else (a directory, FIFO, device, socket)
// is refused untouched. A symbolic link to a regular file is written through: the file it names is
// replaced and the link stays; a link to anything else, or to nothing, is refused.
#include <cstdint>
#include <span>
#include <string>

#include "result/result.h"

namespace celwheel {

// A problem's text says which step failed and why ("cannot write: No space left on device"); its
// cause is DiskFull when there was no room (or the file-size limit was reached).
Result<void> writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

struct FileToWrite {
  std::string path;
  std::span<const std::uint8_t> bytes;
};

// Several files that belong together: each is written to its temporary file first, and only when
// all of them are there are they renamed into place, so a failure leaves every old file as it was.
// A problem's text starts with the path of the file that failed: "PATH: cannot write: ...".
Result<void> writeFilesTogether(std::span<const FileToWrite> files);

// Refuses, before anything is written, a `path` that exists and is not a regular file or links to
// one that is not.
Result<void> checkReplaceable(const std::string& path);

// Makes a write past the file-size limit (RLIMIT_FSIZE) fail with EFBIG, reported like a full
// disk, instead of killing the process with SIGXFSZ. The program calls this once at start.
void letWritesPastTheFileSizeLimitFail();

}  // namespace celwheel
