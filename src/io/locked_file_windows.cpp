// The Windows form of locked_file.cpp: the lock is LockFileEx's, on one byte far past any data, so
// that it marks the file in use without keeping readers from its bytes; the system drops it when
// the holder ends, however it ends. Every handle shares delete, so a locked file can be renamed
// and removed while it is open.
#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cerrno>

#include "io/locked_file.h"
#include "io/win32_calls.h"

namespace celwheel {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Where the lock byte lies: at 2^62, which no journal reaches.
constexpr DWORD kLockOffsetHigh = 0x40000000;

HANDLE handleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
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

std::string temporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".new-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes, int& errorNumber) {
  const HANDLE file = handleOf(fd);
  LARGE_INTEGER end{};
  if (SetFilePointerEx(file, end, nullptr, FILE_END) == 0) {
    errorNumber = errnoOf(GetLastError());
    return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (const std::optional<DWORD> error = writeWhole(file, text)) {
    errorNumber = errnoOf(*error);
    return false;
  }
  return true;
}

// A new file under a temporary name, locked and holding `bytes`; -1 with errorNumber on failure.
int lockedTemporary(const std::string& temporary, std::span<const std::uint8_t> bytes,
                    int& errorNumber) {
  const std::wstring wide = wideFromUtf8(temporary);
  Handle file(CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, nullptr,
                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    errorNumber = errnoOf(GetLastError());
    return -1;
  }
  if (!lock(file.get())) {
    errorNumber = errnoOf(GetLastError());
    file.reset();
    DeleteFileW(wide.c_str());
    return -1;
  }
  const int fd = descriptorOf(std::move(file));
  if (fd < 0 || !writeAll(fd, bytes, errorNumber)) {
    if (errorNumber == 0) errorNumber = EMFILE;
    if (fd >= 0) _close(fd);
    DeleteFileW(wide.c_str());
    return -1;
  }
  return fd;
}

bool move(const std::string& from, const std::string& to, DWORD flags, int& errorNumber) {
  if (MoveFileExW(wideFromUtf8(from).c_str(), wideFromUtf8(to).c_str(), flags) != 0) return true;
  errorNumber = errnoOf(GetLastError());
  return false;
}

}  // namespace

LockedFile::LockedFile(LockedFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

LockedFile::~LockedFile() {
  close();
}

void LockedFile::close() {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
}

LockedFile::Opened LockedFile::lockExisting(const std::string& path) {
  // A link is not followed: a journal is only ever a file of its own.
  Handle file(CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                          kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                          nullptr));
  if (!file.valid()) {
    return {isMissing(GetLastError()) ? Taken::Missing : Taken::Failed, std::nullopt};
  }
  if (!lock(file.get())) {
    return {GetLastError() == ERROR_LOCK_VIOLATION ? Taken::InUse : Taken::Failed, std::nullopt};
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file.get(), &info) == 0 ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
      GetFileType(file.get()) != FILE_TYPE_DISK) {
    return {Taken::Failed, std::nullopt};
  }
  const int fd = descriptorOf(std::move(file));
  if (fd < 0) return {Taken::Failed, std::nullopt};
  return {Taken::Locked, LockedFile(fd, path)};
}

std::optional<LockedFile> LockedFile::create(const std::string& path,
                                             std::span<const std::uint8_t> bytes,
                                             int& errorNumber) {
  errorNumber = 0;
  const std::string temporary = temporaryName(path);
  const int fd = lockedTemporary(temporary, bytes, errorNumber);
  if (fd < 0) return std::nullopt;
  // Without MOVEFILE_REPLACE_EXISTING: of two programs making the same name, one gets EEXIST.
  if (!move(temporary, path, MOVEFILE_WRITE_THROUGH, errorNumber)) {
    _close(fd);
    DeleteFileW(wideFromUtf8(temporary).c_str());
    return std::nullopt;
  }
  return LockedFile(fd, path);
}

bool LockedFile::append(std::span<const std::uint8_t> bytes, int& errorNumber) {
  return writeAll(fd_, bytes, errorNumber);
}

bool LockedFile::replace(std::span<const std::uint8_t> bytes, int& errorNumber) {
  errorNumber = 0;
  const std::string temporary = temporaryName(path_);
  const int fd = lockedTemporary(temporary, bytes, errorNumber);
  if (fd < 0) return false;
  // Windows replaces no file that is open; the old one is let go just before the move, and taken
  // again if the move fails.
  close();
  if (!move(temporary, path_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, errorNumber)) {
    _close(fd);
    DeleteFileW(wideFromUtf8(temporary).c_str());
    Opened again = lockExisting(path_);
    if (again.file) *this = std::move(*again.file);
    return false;
  }
  fd_ = fd;
  return true;
}

std::optional<std::vector<std::uint8_t>> LockedFile::read(std::size_t limit) const {
  const HANDLE file = handleOf(fd_);
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> chunk(1 << 16);
  std::uint64_t at = 0;
  while (bytes.size() < limit) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at & 0xFFFFFFFFU);
    where.OffsetHigh = static_cast<DWORD>(at >> 32U);
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(std::min(chunk.size(), limit - bytes.size()));
    if (ReadFile(file, chunk.data(), wanted, &got, &where) == 0) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    at += got;
  }
  return bytes;
}

bool LockedFile::rename(const std::string& newPath) {
  int ignored = 0;
  if (!move(path_, newPath, MOVEFILE_WRITE_THROUGH, ignored)) return false;
  path_ = newPath;
  return true;
}

void LockedFile::remove() {
  if (fd_ >= 0) DeleteFileW(wideFromUtf8(path_).c_str());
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
