#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a temporary file in the
// same directory, are flushed, and the temporary file is renamed over the target. Only a regular
// file is ever replaced: a target that exists as anything else (a directory, FIFO, device, socket)
// is refused untouched. A symbolic link to a regular file is written through: the file it names is
// replaced and the link stays; a link to anything else, or to nothing, is refused.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace celwheel {

struct AtomicWriteFailure {
  // The errno of the step that failed, so callers can tell a full disk; 0 when the target was
  // refused before anything was written.
  int errorNumber = 0;
  std::string description;  // a short description of what failed
};

// Empty on success, else a short description of what failed (from errno).
std::string writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
// The same write; nullopt on success.
std::optional<AtomicWriteFailure> writeFileAtomicallyReporting(const std::string& path,
                                                               std::span<const std::uint8_t> bytes);

struct FileToWrite {
  std::string path;
  std::span<const std::uint8_t> bytes;
};

// Several files that belong together: each is written to its temporary file first, and only when
// all of them are there are they renamed into place, so a failure leaves every old file as it was.
// nullopt on success, else the file that failed and why.
std::optional<std::pair<std::string, AtomicWriteFailure>> writeFilesTogether(
    std::span<const FileToWrite> files);

// Why a write to `path` would be refused before anything is written (it exists and is not a
// regular file, or links to one that is not); nullopt when it may be written.
std::optional<std::string> whyNotReplaceable(const std::string& path);

// Makes a write past the file-size limit (RLIMIT_FSIZE) fail with EFBIG, reported like a full
// disk, instead of killing the process with SIGXFSZ. The program calls this once at start.
void letWritesPastTheFileSizeLimitFail();

}  // namespace celwheel
