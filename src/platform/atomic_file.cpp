/*
 * Both entry points run one sequence: create, write, set the mode, flush, close, rename. A failure
 * after creation and up to the rename removes the temporary file and leaves the target as it was.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace celwheel {

namespace {

AtomicWriteFailure describe(const char* what, int error) {
  return {error, std::string(what) + ": " + std::strerror(error)};
}

}  // namespace

std::string writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  const auto failure = writeFileAtomicallyReporting(path, bytes);
  return failure ? failure->description : std::string();
}

std::optional<AtomicWriteFailure> writeFileAtomicallyReporting(
    const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path target(path);
  // A bare name such as a.png has no parent, so its temporary file is ./.a.png.XXXXXX. Sharing the
  // directory keeps the rename within one filesystem.
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  std::string name = ".";
  name.append(target.filename().string()).append(".XXXXXX");
  std::string temp = (dir / name).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return describe("cannot create a temporary file", errno);

  std::size_t written = 0;
  // A write may take fewer bytes than asked, so the loop resumes from the count so far. Empty
  // input skips it and produces an empty file.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The error is saved before close and unlink can overwrite errno. A zero return sets no
      // errno, so it is reported as a full disk.
      const int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(temp.c_str());
      return describe("cannot write", error);
    }
    written += static_cast<std::size_t>(n);
  }
  // mkstemp makes the file private; give it the mode a plain create would have.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A mask of 022 gives mode 0644.
  if (::fchmod(fd, 0666 & ~mask) != 0 || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return describe("cannot flush", error);
  }
  // Close can report a delayed write error, so it is checked before the target is replaced.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return describe("cannot close", error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return describe("cannot replace the file", error);
  }
  // Flush the directory so the rename itself survives a crash.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  // The new file is already in place, so failing to open the directory does not count as a
  // failure.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return std::nullopt;
}

}  // namespace celwheel
