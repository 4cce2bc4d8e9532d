// The Windows form of bounded_file.cpp: only a file on a disk is read (a device such as CON or NUL
// answers to a name in any folder, and is refused), a pipe only where the caller allows one, and
// every byte comes through unchanged, a 0x1A or a CR included.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "io/bounded_file.h"
#include "io/win32_calls.h"

namespace celwheel {

namespace {

constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

Problem failed(DWORD error) {
  if (isMissing(error)) return {Cause::Missing, "no such file"};
  return {Cause::Unreadable, errorText(error)};
}

Problem notRegular() {
  return {Cause::Unreadable, "not a regular file"};
}

Problem tooLarge(std::size_t limit) {
  return {Cause::TooLarge, "larger than " + std::to_string(limit) + " bytes"};
}

struct OpenedFile {
  Handle handle;
  bool pipe = false;
  std::uint64_t size = 0;
};

// Opens `path` if it is a file on a disk (or a pipe, when `pipeAllowed`); the type is checked on
// the open handle, so a name that changes in between is seen as it is.
Result<OpenedFile> openChecked(const std::string& path, bool pipeAllowed) {
  if (std::optional<std::string> why = windowsNameProblem(path)) {
    return Problem{Cause::Unreadable, *why};
  }
  const std::wstring wide = wideFromUtf8(path);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  const bool named = GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data) != 0;
  if (named && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return notRegular();
  OpenedFile opened;
  opened.handle = Handle(CreateFileW(wide.c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!opened.handle.valid()) return failed(GetLastError());
  const DWORD type = GetFileType(opened.handle.get());
  opened.pipe = type == FILE_TYPE_PIPE;
  if (type != FILE_TYPE_DISK && !(pipeAllowed && opened.pipe)) return notRegular();
  LARGE_INTEGER size{};
  if (!opened.pipe && GetFileSizeEx(opened.handle.get(), &size) != 0) {
    opened.size = static_cast<std::uint64_t>(std::max<LONGLONG>(size.QuadPart, 0));
  }
  return opened;
}

// ReadFile into `into`; the bytes read, 0 at the end, nullopt with `error` on failure. A pipe whose
// writer has gone ends like a file.
std::optional<std::size_t> readSome(HANDLE file, char* into, std::size_t bytes, DWORD& error) {
  DWORD got = 0;
  if (ReadFile(file, into, static_cast<DWORD>(bytes), &got, nullptr) == 0) {
    error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    return std::nullopt;
  }
  return got;
}

Result<void> streamHandle(HANDLE file, std::size_t limit, const ChunkReader& chunk) {
  std::array<char, kChunkBytes> buffer{};
  std::size_t total = 0;
  for (;;) {
    DWORD error = 0;
    const std::optional<std::size_t> got = readSome(file, buffer.data(), buffer.size(), error);
    if (!got) return failed(error);
    if (*got == 0) return {};
    const std::size_t usable = std::min(*got, limit - total);
    if (usable > 0 && !chunk({buffer.data(), usable})) return {};
    total += usable;
    if (usable < *got) return tooLarge(limit);
  }
}

}  // namespace

Result<std::vector<std::uint8_t>> readBoundedFile(const std::string& path, std::size_t limit,
                                                  PastLimit past) {
  Result<OpenedFile> opened = openChecked(path, false);
  if (!opened) return std::move(opened).problem();
  const std::uint64_t size = opened->size;
  if (past == PastLimit::Refuse && size > limit) return tooLarge(limit);
  // One byte past the limit tells a file that grew beyond it since the check.
  const std::size_t wanted = past == PastLimit::Refuse && limit < SIZE_MAX ? limit + 1 : limit;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, limit)));
  std::array<char, kChunkBytes> chunk{};
  while (bytes.size() < wanted) {
    DWORD error = 0;
    const std::optional<std::size_t> n = readSome(
        opened->handle.get(), chunk.data(), std::min(chunk.size(), wanted - bytes.size()), error);
    if (!n) return failed(error);
    if (*n == 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(*n));
  }
  if (bytes.size() > limit) return tooLarge(limit);
  return bytes;
}

Result<void> checkReadableFile(const std::string& path) {
  Result<OpenedFile> opened = openChecked(path, false);
  if (!opened) return std::move(opened).problem();
  return {};
}

Result<void> streamBoundedFile(const std::string& path, std::size_t limit,
                               const ChunkReader& chunk) {
  Result<OpenedFile> opened = openChecked(path, true);
  if (!opened) return std::move(opened).problem();
  if (!opened->pipe && opened->size > limit) return tooLarge(limit);
  return streamHandle(opened->handle.get(), limit, chunk);
}

Result<void> streamBoundedDescriptor(int fd, std::size_t limit, const ChunkReader& chunk) {
  // Standard input in binary: a key script's bytes arrive as they were sent.
  _setmode(fd, _O_BINARY);
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return Problem{Cause::Unreadable, std::strerror(EBADF)};
  return streamHandle(handle, limit, chunk);
}

}  // namespace celwheel
