#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "app/console.h"

namespace celwheel {

namespace {

bool hasStream(DWORD which) {
  const HANDLE stream = GetStdHandle(which);
  return stream != nullptr && stream != INVALID_HANDLE_VALUE &&
         GetFileType(stream) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void prepareConsole() {
  // Streams redirected by whoever started the program are kept; else the console it was started
  // from, if any, receives what it says.
  if (!hasStream(STD_OUTPUT_HANDLE) && !hasStream(STD_ERROR_HANDLE) &&
      AttachConsole(ATTACH_PARENT_PROCESS) != 0) {
    (void)std::freopen("CONOUT$", "w", stdout);
    (void)std::freopen("CONOUT$", "w", stderr);
  }
  // Binary: a line ends in LF as on POSIX, and what is piped out comes through unchanged.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace celwheel
