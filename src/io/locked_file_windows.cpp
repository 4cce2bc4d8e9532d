// The Windows form of locked_file.cpp: the lock is LockFileEx's, on one byte far past any data, so
// that it marks the file in use without keeping readers from its bytes; the system drops it when
// the holder ends, however it ends. Every handle shares delete, so a locked file can be renamed
// and removed while it is open.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <utility>

#include "io/locked_file.h"
#include "io/temporary_name.h"
#include "io/win32_calls.h"

namespace celwheel {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Where the lock byte lies: at 2^62, which no journal reaches.
constexpr DWORD kLockOffsetHigh = 0x40000000;

HANDLE handleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

Problem failure(DWORD error) {
  return {isDiskFull(error) ? Cause::DiskFull : Cause::Unwritable, errorText(error)};
}

bool lock(HANDLE file) {
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

// A descriptor of the C library for `handle`, which it then owns; -1 when none could be made.
int descriptorOf(Handle handle) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle.get()), _O_BINARY);
  if (fd >= 0) handle.release();
  return fd;
}

std::string temporaryName(const std::string& name) {
  return replacementName(name, GetCurrentProcessId());
}

Result<void> writeAll(int fd, std::span<const std::uint8_t> bytes) {
  const HANDLE file = handleOf(fd);
  LARGE_INTEGER end{};
  if (SetFilePointerEx(file, end, nullptr, FILE_END) == 0) return failure(GetLastError());
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (const std::optional<DWORD> error = writeWhole(file, text)) return failure(*error);
  return {};
}

// A new file under a temporary name, locked and holding `bytes`: its descriptor.
Result<int> lockedTemporary(const std::wstring& temporary, std::span<const std::uint8_t> bytes) {
  Handle file(CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll,
                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return failure(GetLastError());
  if (!lock(file.get())) {
    const DWORD error = GetLastError();
    file.reset();
    DeleteFileW(temporary.c_str());
    return failure(error);
  }
  const int fd = descriptorOf(std::move(file));
  if (fd < 0) {
    DeleteFileW(temporary.c_str());
    return Problem{Cause::Unwritable, "too many open files"};
  }
  if (Result<void> written = writeAll(fd, bytes); !written) {
    _close(fd);
    DeleteFileW(temporary.c_str());
    return std::move(written).problem();
  }
  return fd;
}

}  // namespace

void LockedFile::close() {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
}

std::string LockedFile::path() const {
  return folder_.path() + "\\" + name_;
}

// The journals lie in the user's own %LOCALAPPDATA%, so no file there is another user's.
LockedFile::Opened LockedFile::lockExisting(const OpenFolder& folder, const std::string& name) {
  // A link is not followed: a journal is only ever a file of its own.
  Handle file(CreateFileW(pathIn(folder, name).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                          kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                          nullptr));
  if (!file.valid()) {
    return {isMissing(GetLastError()) ? Taken::Missing : Taken::Failed, std::nullopt};
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file.get(), &info) == 0 ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
      GetFileType(file.get()) != FILE_TYPE_DISK) {
    return {Taken::Failed, std::nullopt};
  }
  if (!lock(file.get())) {
    return {GetLastError() == ERROR_LOCK_VIOLATION ? Taken::InUse : Taken::Failed, std::nullopt};
  }
  Result<OpenFolder> own = folder.reopened();
  if (!own) return {Taken::Failed, std::nullopt};
  const int fd = descriptorOf(std::move(file));
  if (fd < 0) return {Taken::Failed, std::nullopt};
  return {Taken::Locked, LockedFile(fd, std::move(*own), name)};
}

Result<std::optional<LockedFile>> LockedFile::create(const OpenFolder& folder,
                                                     const std::string& name,
                                                     std::span<const std::uint8_t> bytes) {
  Result<OpenFolder> own = folder.reopened();
  if (!own) return std::move(own).problem();
  const std::wstring temporary = pathIn(*own, temporaryName(name));
  Result<int> fd = lockedTemporary(temporary, bytes);
  if (!fd) return std::move(fd).problem();
  // Without MOVEFILE_REPLACE_EXISTING: of two programs making the same name, one fails.
  if (MoveFileExW(temporary.c_str(), pathIn(*own, name).c_str(), MOVEFILE_WRITE_THROUGH) == 0) {
    const DWORD error = GetLastError();
    _close(*fd);
    DeleteFileW(temporary.c_str());
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
      return std::optional<LockedFile>();
    }
    return failure(error);
  }
  return std::optional<LockedFile>(LockedFile(*fd, std::move(*own), name));
}

Result<void> LockedFile::append(std::span<const std::uint8_t> bytes) {
  return writeAll(fd_, bytes);
}

Result<void> LockedFile::replace(std::span<const std::uint8_t> bytes) {
  const std::wstring temporary = pathIn(folder_, temporaryName(name_));
  Result<int> fd = lockedTemporary(temporary, bytes);
  if (!fd) return std::move(fd).problem();
  // Windows replaces no file that is open: the old one is let go just before the move, and taken
  // again if the move fails.
  close();
  if (MoveFileExW(temporary.c_str(), pathIn(folder_, name_).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    const DWORD error = GetLastError();
    _close(*fd);
    DeleteFileW(temporary.c_str());
    Opened again = lockExisting(folder_, name_);
    if (again.file) fd_ = std::exchange(again.file->fd_, -1);
    return failure(error);
  }
  fd_ = *fd;
  return {};
}

Result<std::vector<std::uint8_t>> LockedFile::read(std::size_t limit) const {
  const HANDLE file = handleOf(fd_);
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> chunk(std::size_t{1} << 16);
  std::uint64_t at = 0;
  while (bytes.size() < limit) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at & 0xFFFFFFFFU);
    where.OffsetHigh = static_cast<DWORD>(at >> 32U);
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(std::min(chunk.size(), limit - bytes.size()));
    if (ReadFile(file, chunk.data(), wanted, &got, &where) == 0) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return Problem{Cause::Unreadable, errorText(GetLastError())};
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    at += got;
  }
  return bytes;
}

Result<std::size_t> LockedFile::size() const {
  LARGE_INTEGER size{};
  if (GetFileSizeEx(handleOf(fd_), &size) == 0) {
    return Problem{Cause::Unreadable, errorText(GetLastError())};
  }
  return static_cast<std::size_t>(std::max<LONGLONG>(size.QuadPart, 0));
}

bool LockedFile::rename(const std::string& newName) {
  // Without MOVEFILE_REPLACE_EXISTING: a file of the new name is never replaced.
  if (MoveFileExW(pathIn(folder_, name_).c_str(), pathIn(folder_, newName).c_str(),
                  MOVEFILE_WRITE_THROUGH) == 0) {
    return false;
  }
  name_ = newName;
  return true;
}

void LockedFile::remove() {
  if (fd_ >= 0) DeleteFileW(pathIn(folder_, name_).c_str());
  close();
}

int LockedFile::duplicate() const {
  if (fd_ < 0) return -1;
  HANDLE copy = nullptr;
  if (DuplicateHandle(GetCurrentProcess(), handleOf(fd_), GetCurrentProcess(), &copy, 0, FALSE,
                      DUPLICATE_SAME_ACCESS) == 0) {
    return -1;
  }
  return descriptorOf(Handle(copy));
}

void flushAndClose(int fd) {
  if (fd < 0) return;
  FlushFileBuffers(handleOf(fd));
  _close(fd);
}

}  // namespace celwheel
