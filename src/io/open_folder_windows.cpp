// The Windows form of open_folder.cpp: each part of the path is looked at in turn, a link or a
// junction (a reparse point) followed only when the user, the system or an administrator made it,
// and the folder reached is held open. Win32 opens nothing relative to an open folder, so what is
// done in it goes by the name the system gives the open folder now (pathIn, win32_calls.h),
// which follows the folder when it is renamed.
#include <vector>

#include "io/open_folder.h"
#include "io/open_folder_common.h"
#include "io/win32_calls.h"

namespace celwheel {

namespace {

// "C:\", "C:/", "\\server\share\" or "\": the root a path starts from, if any, and its length.
std::size_t rootLength(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') {
    return path.size() >= 3 && (path[2] == '\\' || path[2] == '/') ? 3 : 2;
  }
  if (path.starts_with("\\\\") || path.starts_with("//")) {
    // \\server\share\ is the root of a share.
    std::size_t at = path.find_first_of("\\/", 2);
    at = at == std::string_view::npos ? path.size() : path.find_first_of("\\/", at + 1);
    return at == std::string_view::npos ? path.size() : at + 1;
  }
  if (path.starts_with('\\') || path.starts_with('/')) return 1;
  return 0;
}

constexpr std::string_view kSeparators = "\\/";

std::string joined(const std::string& folder, const std::string& name) {
  return folder_walk::joined(folder, name, kSeparators);
}

Problem systemProblem(const std::string& where, DWORD error) {
  return folder_walk::systemProblem(where, errorText(error));
}

std::wstring inside(const std::wstring& folder, const std::string& name) {
  if (folder.empty()) return wideFromUtf8(name);
  return folder.back() == L'\\' || folder.back() == L'/' ? folder + wideFromUtf8(name)
                                                         : folder + L'\\' + wideFromUtf8(name);
}

}  // namespace

void OpenFolder::close() {
  if (open_) CloseHandle(handle_);
  open_ = false;
}

Result<OpenFolder> OpenFolder::walk(const OpenFolder* from, std::string_view path, bool make,
                                    int& links) {
  const std::size_t root = rootLength(path);
  std::string shown;
  std::wstring current;
  if (root > 0) {
    shown = std::string(path.substr(0, root));
    current = wideFromUtf8(shown);
  } else if (from != nullptr) {
    shown = from->path_;
    current = pathIn(*from, ".");
  } else {
    shown = ".";
  }
  for (const std::string& part : folder_walk::partsOf(path.substr(root), kSeparators)) {
    if (std::optional<std::string> why = windowsNameProblem(part); why && part != "..") {
      return Problem{Cause::Refused, joined(shown, part) + ": " + *why};
    }
    const std::string here = joined(shown, part);
    const std::wstring next =
        current.empty() && part != ".." ? wideFromUtf8(part) : inside(current, part);
    DWORD attributes = GetFileAttributesW(next.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES && isMissing(GetLastError()) && make) {
      if (CreateDirectoryW(next.c_str(), nullptr) == 0 && GetLastError() != ERROR_ALREADY_EXISTS) {
        return folder_walk::cannotMake(here, errorText(GetLastError()));
      }
      attributes = GetFileAttributesW(next.c_str());
    }
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const DWORD error = GetLastError();
      if (isMissing(error)) return folder_walk::missing(here);
      return systemProblem(here, error);
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      if (Result<void> follow = folder_walk::mayFollowLink(here, linkOwnedByUser(next), links);
          !follow) {
        return std::move(follow).problem();
      }
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      return folder_walk::notAFolder(here);
    }
    current = next;
    shown = here;
  }
  if (current.empty()) current = L".";
  HANDLE handle = CreateFileW(current.c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (isMissing(error)) return folder_walk::missing(shown);
    if (error == ERROR_DIRECTORY) return folder_walk::notAFolder(shown);
    return systemProblem(shown, error);
  }
  return OpenFolder(handle, std::move(shown));
}

std::vector<FolderEntry> entriesStartingWith(const OpenFolder& folder, const std::string& prefix) {
  std::vector<FolderEntry> found;
  WIN32_FIND_DATAW entry{};
  const std::wstring pattern = pathIn(folder, prefix + "*");
  HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    ULARGE_INTEGER written{};
    written.LowPart = entry.ftLastWriteTime.dwLowDateTime;
    written.HighPart = entry.ftLastWriteTime.dwHighDateTime;
    // In units of 100 ns.
    found.push_back(
        {utf8FromWide(entry.cFileName), static_cast<std::int64_t>(written.QuadPart) * 100});
  } while (FindNextFileW(search, &entry) != 0);
  FindClose(search);
  return found;
}

}  // namespace celwheel
