// The Windows form of key_pipe.cpp: standard input when it is a pipe, read in binary; a pipe's
// name is no file on Windows, so a named one is read whole like a file.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "hosts/script/key_pipe.h"

namespace celwheel {

namespace {

HANDLE handleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

std::optional<KeyPipe> openKeyPipe(const std::string& path) {
  if (path != "-" || GetFileType(GetStdHandle(STD_INPUT_HANDLE)) != FILE_TYPE_PIPE) {
    return std::nullopt;
  }
  _setmode(0, _O_BINARY);
  return KeyPipe{0, false};
}

bool keyPipeIsEmpty(int fd) {
  DWORD waiting = 0;
  if (PeekNamedPipe(handleOf(fd), nullptr, 0, nullptr, &waiting, nullptr) != 0) {
    return waiting == 0;
  }
  // A pipe that has ended is not empty: its end is there to be read. A pipe that cannot be
  // peeked at (wine's, from a POSIX pipe) counts as empty, so nothing waits on it here; what
  // it holds is read when the editor waits for a key.
  return GetLastError() != ERROR_BROKEN_PIPE;
}

Result<std::size_t> readKeyPipe(int fd, char* into, std::size_t size) {
  DWORD got = 0;
  if (ReadFile(handleOf(fd), into, static_cast<DWORD>(size), &got, nullptr) == 0) {
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return std::size_t{0};
    return Problem{Cause::Unreadable,
                   "cannot read the pipe (Windows error " + std::to_string(error) + ")"};
  }
  return static_cast<std::size_t>(got);
}

void closeKeyPipe(int fd) {
  _close(fd);
}

}  // namespace celwheel
