#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a new file in the
// target's folder, are flushed, and the new file is renamed over the target. Where the file system
// allows, the new file has no name until it is complete, so a killed writer leaves nothing; else it
// has a temporary name that says which process wrote it, and such names whose writer is gone are
// removed (removeAbandonedTemporaries).
//
// What is replaced, and what is refused untouched:
// - only a regular file: a directory, FIFO, device or socket is refused;
// - not a file without a write bit or one the user may not write, even for root, as editors treat
//   a read-only file;
// - a symbolic link, in the folder part of the path as in its last part, is followed only when it
//   is owned by the user or by root (see open_folder.h): the regular file it leads to is replaced
//   and the link stays. A link planted by another user (say in a shared team folder), a link to
//   nothing and a link to anything but a regular file are refused. Each step is checked on the
//   folder it is in, held open, and the write goes to that same folder, so the check and the
//   write see the same file;
// - a path to one of this process's open descriptors (/dev/stdout, /dev/fd/N) is not a file to
//   replace: the bytes are written to the descriptor, where its other writers' output goes too.
// The new file keeps the old one's mode (and its owner and group where that is allowed), and is
// never more open than the old one while it is written. Since it is a new file, a hard link to the
// old one keeps the old bytes.
#include <cstdint>
#include <span>
#include <string>

#include "result/result.h"

namespace celwheel {

// A problem's text is the reason alone ("No space left on device", "folder out does not exist"),
// for the caller to put after "cannot write PATH: "; its cause is DiskFull when there was no room
// (or the file-size limit was reached).
// How the new file is made: unnamed until it is complete where the file system allows, else under
// a temporary name; Named makes it so everywhere, as on a file system without unnamed files.
enum class NewFile { UnnamedWherePossible, Named };

Result<void> writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                 NewFile how = NewFile::UnnamedWherePossible);

struct FileToWrite {
  std::string path;
  std::span<const std::uint8_t> bytes;
};

// Several files that belong together: each is written to its new file first, and only when all of
// them are there are they renamed into place, so a failure leaves every old file as it was. A
// problem's text starts with the path of the file that failed: "PATH: REASON".
Result<void> writeFilesTogether(std::span<const FileToWrite> files);

// Refuses, before anything is written, a `path` that a write would refuse (see above), and one in a
// folder that does not exist or that the user may not write.
Result<void> checkReplaceable(const std::string& path);

// Removes the temporary files that writes into `folder` left when their process was killed. The
// program calls this for its work folder at start; each write does it for its own folder.
void removeAbandonedTemporaries(const std::string& folder);

// Makes a write past the file-size limit (RLIMIT_FSIZE) fail with EFBIG, reported like a full
// disk, instead of killing the process with SIGXFSZ. The program calls this once at start.
void letWritesPastTheFileSizeLimitFail();

}  // namespace celwheel
