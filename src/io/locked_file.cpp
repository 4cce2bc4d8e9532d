/*
 * Keeps files under an exclusive flock on POSIX, with every name resolved relative to an open
 * folder descriptor. New contents, for a first creation or a whole replacement, go into a
 * temporary file that is locked and filled before linkat or renameat gives it the real name.
 * Taking an existing file runs the other way: open, check, lock, then confirm that the name still
 * leads to the locked inode. Later appends and reads use the one descriptor that carries the lock,
 * so closing or swapping it decides who holds the file.
 */
#include "io/locked_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "io/descriptor.h"
#include "io/temporary_name.h"

namespace celwheel {

namespace {

Problem failure(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return {Cause::DiskFull, std::strerror(error)};
    default:
      return {Cause::Unwritable, std::strerror(error)};
  }
}

std::string temporaryName(const std::string& name) {
  return replacementName(name, static_cast<std::uint64_t>(getpid()));
}

// Loops because write may take only part: if 6 of 10 bytes go, the span shrinks to the last 4.
// Both openings in this file use O_APPEND, so each piece lands at the end. After a failure, the
// pieces already written stay in the file.
Result<void> writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return failure(errno);
    }
    // Zero bytes taken from a non-empty span would otherwise loop forever, so it counts as a full
    // disk.
    if (written == 0) return failure(ENOSPC);
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return {};
}

// Device and inode together identify a file. A name that is gone gives false, and a link is
// compared as itself, not as its target.
bool sameFile(int fd, int folder, const std::string& name) {
  struct stat open {};
  struct stat named {};
  return fstat(fd, &open) == 0 &&
         ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A new file under a temporary name in `folder`, locked and holding `bytes`.
Result<Descriptor> lockedTemporary(int folder, const std::string& temporary,
                                   std::span<const std::uint8_t> bytes) {
  // O_EXCL makes an existing temporary name an error instead of reusing that file; O_APPEND stays
  // with the descriptor for later appends.
  Descriptor fd(::openat(folder, temporary.c_str(),
                         O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.open()) return failure(errno);
  Result<void> written =
      flock(fd.fd(), LOCK_EX | LOCK_NB) == 0 ? writeAll(fd.fd(), bytes) : failure(errno);
  if (!written) {
    ::unlinkat(folder, temporary.c_str(), 0);
    return std::move(written).problem();
  }
  return fd;
}

}  // namespace

void LockedFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string LockedFile::path() const {
  return folder_.path() + "/" + name_;
}

LockedFile::Opened LockedFile::lockExisting(const OpenFolder& folder, const std::string& name) {
  // A holder that replaces the file while the lock is being taken leaves this with the old one;
  // the new one is then tried again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    Descriptor fd(
        ::openat(folder.native(), name.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.open()) return {errno == ENOENT ? Taken::Missing : Taken::Failed, std::nullopt};
    struct stat status {};
    // Only regular files pass; a folder, pipe or device of this name ends as Failed.
    if (fstat(fd.fd(), &status) != 0 || !S_ISREG(status.st_mode)) return {Taken::Failed, {}};
    // Another user's file in a folder they may write is theirs to say anything in.
    if (status.st_uid != ::geteuid()) return {Taken::Foreign, std::nullopt};
    if (flock(fd.fd(), LOCK_EX | LOCK_NB) != 0) {
      return {errno == EWOULDBLOCK ? Taken::InUse : Taken::Failed, std::nullopt};
    }
    // The lock belongs to the inode, not the name. If the name now leads elsewhere, this lock
    // guards an abandoned file, so the loop opens the name afresh.
    if (sameFile(fd.fd(), folder.native(), name)) {
      Result<OpenFolder> own = folder.reopened();
      if (!own) return {Taken::Failed, std::nullopt};
      return {Taken::Locked, LockedFile(fd.release(), std::move(*own), name)};
    }
  }
  // Eight replacements in a row are reported as a file in use.
  return {Taken::InUse, std::nullopt};
}

Result<std::optional<LockedFile>> LockedFile::create(const OpenFolder& folder,
                                                     const std::string& name,
                                                     std::span<const std::uint8_t> bytes) {
  // The LockedFile owns its folder handle, so it does not depend on how long the caller keeps
  // `folder` open.
  Result<OpenFolder> own = folder.reopened();
  if (!own) return std::move(own).problem();
  const int at = own->native();
  const std::string temporary = temporaryName(name);
  Result<Descriptor> fd = lockedTemporary(at, temporary, bytes);
  if (!fd) return std::move(fd).problem();
  // link() never replaces: of two programs making the same name, one gets EEXIST.
  const bool linked = ::linkat(at, temporary.c_str(), at, name.c_str(), 0) == 0;
  // Saved at once, since the unlinkat below may overwrite errno.
  const int error = errno;
  ::unlinkat(at, temporary.c_str(), 0);
  if (!linked) {
    if (error == EEXIST) return std::optional<LockedFile>();
    return failure(error);
  }
  return std::optional<LockedFile>(LockedFile(fd->release(), std::move(*own), name));
}

Result<void> LockedFile::append(std::span<const std::uint8_t> bytes) {
  return writeAll(fd_, bytes);
}

Result<void> LockedFile::replace(std::span<const std::uint8_t> bytes) {
  const int at = folder_.native();
  const std::string temporary = temporaryName(name_);
  Result<Descriptor> fd = lockedTemporary(at, temporary, bytes);
  if (!fd) return std::move(fd).problem();
  // renameat swaps the name in one step, and the new file is already locked, so other programs see
  // either the old locked file or the new one. On failure this object still holds the old file and
  // its lock.
  if (::renameat(at, temporary.c_str(), at, name_.c_str()) != 0) {
    const int error = errno;
    ::unlinkat(at, temporary.c_str(), 0);
    return failure(error);
  }
  // The old descriptor, and the lock with it, goes only once the new file bears the name.
  close();
  fd_ = fd->release();
  return {};
}

Result<std::vector<std::uint8_t>> LockedFile::read(std::size_t limit) const {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> chunk(std::size_t{1} << 16);
  off_t at = 0;
  while (bytes.size() < limit) {
    // pread takes its own offset and leaves the descriptor's alone. With a limit of 100000, the
    // first request is for 65536 bytes and, if that is filled, the next for 34464.
    const ssize_t got =
        ::pread(fd_, chunk.data(), std::min(chunk.size(), limit - bytes.size()), at);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Problem{Cause::Unreadable, std::strerror(errno)};
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    at += got;
  }
  return bytes;
}

Result<std::size_t> LockedFile::size() const {
  struct stat status {};
  if (fstat(fd_, &status) != 0) return Problem{Cause::Unreadable, std::strerror(errno)};
  return static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
}

bool LockedFile::rename(const std::string& newName) {
  const int at = folder_.native();
  // A new link, then the old one goes: the file of the new name, if any, is never replaced.
  if (::linkat(at, name_.c_str(), at, newName.c_str(), 0) != 0) return false;
  ::unlinkat(at, name_.c_str(), 0);
  // The lock stays through the change of name because the descriptor is untouched.
  name_ = newName;
  return true;
}

void LockedFile::remove() {
  // Unlinked while the lock is still held, so no other program can lock the file under this name
  // before it goes.
  if (fd_ >= 0) ::unlinkat(folder_.native(), name_.c_str(), 0);
  close();
}

int LockedFile::duplicate() const {
  // The copy shares the open file description, and with it the flock: the lock lasts until both
  // descriptors are closed, unless it is explicitly unlocked.
  return fd_ >= 0 ? fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1;
}

void flushAndClose(int fd) {
  // Lets a failed duplicate's -1 be passed straight in.
  if (fd < 0) return;
  fdatasync(fd);
  ::close(fd);
}

}  // namespace celwheel
