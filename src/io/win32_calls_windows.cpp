/*
 * Wraps the Windows calls behind the file code: text conversion, error reporting, name checks,
 * whole writes and link ownership. Paths travel as UTF-8 and are made wide just before a system
 * call, and the system's text is converted back on return. A failed system call comes back as a
 * value, such as an error code, false or an empty string. The functions that describe or classify
 * an error work on a code passed in, so a caller must take GetLastError before another call
 * replaces it.
 */
#include <aclapi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "io/win32_calls.h"

namespace celwheel {

namespace {

std::string upper(std::string_view text) {
  std::string result(text);
  // The cast keeps bytes above 0x7F from reaching toupper as negative values, for which it is
  // undefined.
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

std::wstring wideFromUtf8(std::string_view utf8) {
  // The conversion call treats a length of zero as an error, so empty text is answered here.
  if (utf8.empty()) return {};
  // The first call, given no buffer, only measures; the second fills a string of that size. With
  // an explicit length no terminating null is counted. A failed measurement gives 0 and so an
  // empty string.
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  // Measured and then filled, as in wideFromUtf8.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

std::string errorText(DWORD error) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through this
  // argument, hence the cast and the LocalFree below. IGNORE_INSERTS leaves placeholders such as
  // %1 as they stand, since no arguments are supplied for them.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&text), 0,
      nullptr);
  std::string message = length > 0 ? utf8FromWide({text, length}) : "";
  if (text != nullptr) LocalFree(text);
  // System messages usually end in a full stop and a line break, which would split the line they
  // are put into.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  if (message.empty()) message = "Windows error " + std::to_string(error);
  return message;
}

bool isMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool isDiskFull(DWORD error) {
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ||
         error == ERROR_FILE_TOO_LARGE;
}

// Several Windows codes fold into one errno value: a file held by another program and a denied
// permission both give EACCES. A code not listed gives EIO.
int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    default:
      return EIO;
  }
}

std::optional<std::string> windowsNameProblem(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // An empty last part, as in "art\", and the two dot names stand for folders and are let through.
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  for (const char c : name) {
    if (std::string_view(":*?\"<>|").find(c) != std::string_view::npos) {
      return std::string("Windows file names cannot hold ") + c;
    }
  }
  if (name.back() == '.' || name.back() == ' ') {
    return "Windows file names cannot end in a dot or a blank";
  }
  // A device's name stays the device with any suffix: "nul.cwl" is NUL.
  const std::string stem = upper(name.substr(0, name.find('.')));
  // A view into the stem, trimmed of blanks: "con .txt" gives the stem "CON " and the base "CON",
  // which is refused.
  std::string_view base = stem;
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  static constexpr std::array<std::string_view, 4> kDevices{"CON", "PRN", "AUX", "NUL"};
  // The length test comes before the digit is read, and it lets COM10 pass while COM1 is refused.
  const bool device = std::find(kDevices.begin(), kDevices.end(), base) != kDevices.end() ||
                      (base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) &&
                       base[3] >= '1' && base[3] <= '9');
  if (device) return std::string(base) + " is a device's name on Windows, not a file's";
  return std::nullopt;
}

std::pair<std::string, std::string> splitWindowsPath(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) {
    // "C:NAME" is NAME in drive C's current folder.
    if (path.size() >= 2 && path[1] == ':') return {path.substr(0, 2), path.substr(2)};
    return {".", path};
  }
  // A root keeps its separator, because "C:" alone would mean the drive's current folder: "C:\a"
  // gives "C:\" and "a", while "C:\art\a" gives "C:\art" and "a".
  const bool root = slash == 0 || (slash == 2 && path[1] == ':');
  return {root ? path.substr(0, slash + 1) : path.substr(0, slash), path.substr(slash + 1)};
}

std::optional<DWORD> writeWhole(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a 32-bit length, so longer text goes out in pieces of at most 1 GiB.
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
    DWORD written = 0;
    if (WriteFile(file, bytes.data(), chunk, &written, nullptr) == 0) return GetLastError();
    // Success with nothing written would repeat this loop for ever, so it is reported as a full
    // disk.
    if (written == 0) return static_cast<DWORD>(ERROR_DISK_FULL);
    bytes.remove_prefix(written);
  }
  return std::nullopt;
}

bool linkOwnedByUser(const std::wstring& path) {
  // OPEN_REPARSE_POINT opens the link itself instead of its target, whose owner would say nothing
  // about who made the link. BACKUP_SEMANTICS is needed to open a folder, which a junction is.
  const Handle link(CreateFileW(
      path.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  // When the owner cannot be read, the answer is false, so the link counts as someone else's.
  if (!link.valid()) return false;
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(link.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                      nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  // The owner points into the descriptor, which therefore stays allocated until the last
  // comparison is done.
  bool owned = IsWellKnownSid(owner, WinLocalSystemSid) != 0 ||
               IsWellKnownSid(owner, WinBuiltinAdministratorsSid) != 0;
  HANDLE token = nullptr;
  if (!owned && OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) != 0) {
    DWORD size = 0;
    // This call is expected to fail; it only reports the size of the buffer needed.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    if (size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size) != 0) {
      TOKEN_USER info{};
      // The copied struct still points to a SID stored inside the buffer, so the vector must
      // outlive the EqualSid call.
      std::memcpy(&info, user.data(), sizeof info);
      owned = EqualSid(owner, info.User.Sid) != 0;
    }
    CloseHandle(token);
  }
  LocalFree(descriptor);
  return owned;
}

std::wstring pathIn(const OpenFolder& folder, std::string_view name) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // On success the length leaves out the terminating null; when the buffer is too small it is
    // the size needed with the null. Only a length below the buffer's size therefore means the
    // path is complete. The loop asks again after growing, as the folder may be renamed to
    // something longer in between.
    const DWORD length =
        GetFinalPathNameByHandleW(folder.native(), path.data(), static_cast<DWORD>(path.size()), 0);
    if (length == 0) {
      path.clear();
      break;
    }
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(length + 1);
  }
  if (name.empty() || name == ".") return path;
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path + wideFromUtf8(name);
}

}  // namespace celwheel
