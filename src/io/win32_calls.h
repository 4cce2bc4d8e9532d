#pragma once
// What the Windows forms of the io files share (only they include it): UTF-8 paths made wide for
// the ...W calls and back, the system's errors as the program reports them, handles closed when
// they go out of scope, and the names Windows cannot hold.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "io/open_folder.h"

namespace celwheel {

std::wstring wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(std::wstring_view wide);

// The system's own words for `error`, on one line.
std::string errorText(DWORD error);
// The errno value that stands for `error`, for callers that tell errors apart by errno.
int errnoOf(DWORD error);
bool isMissing(DWORD error);
bool isDiskFull(DWORD error);

// Why the last part of `path` cannot be a file's name on Windows, or nullopt when it can: a device
// name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with any suffix), a trailing dot or blank, or one
// of : * ? " < > |.
std::optional<std::string> windowsNameProblem(std::string_view path);

// "DIR\NAME" or "DIR/NAME" into DIR (or ".") and NAME.
std::pair<std::string, std::string> splitWindowsPath(const std::string& path);

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { reset(); }

  [[nodiscard]] bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  [[nodiscard]] HANDLE get() const { return handle_; }
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  void reset() {
    if (valid()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// WriteFile until every byte is written; the error when not.
std::optional<DWORD> writeWhole(HANDLE file, std::string_view bytes);

// Whether the link at `path` was made by this user, or by the system or an administrator (as root
// on POSIX): anyone else who may write the folder could plant it to send a write elsewhere.
bool linkOwnedByUser(const std::wstring& path);

// The name `name` in the folder held open, as the system names it now (wide, for the ...W calls).
std::wstring pathIn(const OpenFolder& folder, std::string_view name);

}  // namespace celwheel
