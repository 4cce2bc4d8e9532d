// The Windows form of atomic_file.cpp: the new file is written beside its target under a name that
// says which process wrote it, flushed, and moved over the target with MoveFileExW, which replaces
// an existing file (the C library's rename does not). The target's attributes pass to the new file.
#include <vector>

#include "io/atomic_file.h"
#include "io/atomic_file_common.h"
#include "io/open_folder_common.h"
#include "io/temporary_name.h"
#include "io/win32_calls.h"

namespace celwheel {

namespace {

// What a replaced file keeps; read-only is refused before, and the rest is the file system's.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

Problem writeProblem(DWORD error) {
  return {isDiskFull(error) ? Cause::DiskFull : Cause::Unwritable, errorText(error)};
}

// What is at `path`; a problem whose cause is Missing when nothing is.
Result<WIN32_FILE_ATTRIBUTE_DATA> attributesOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) == 0) {
    const DWORD error = GetLastError();
    if (isMissing(error)) return Problem{Cause::Missing, errorText(error)};
    return writeProblem(error);
  }
  return data;
}

// Where a link leads, as the system resolves it; nullopt for a link to nothing.
std::optional<std::string> linkTarget(const std::wstring& path) {
  const Handle file(CreateFileW(path.c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return std::nullopt;
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()), 0);
    if (length == 0) return std::nullopt;
    if (length < final.size()) {
      final.resize(length);
      return utf8FromWide(final);
    }
    final.resize(length + 1);
  }
}

// Where a write goes: the folder, the name in it, and the attributes of the file there now.
struct Target {
  std::string folderPath;
  std::string path;
  std::string name;
  std::optional<DWORD> old;
};

Result<Target> findTarget(const std::string& path) {
  std::string current = path;
  int links = kMostLinksInAPath;
  for (bool throughLink = false;; throughLink = true) {
    auto [folderPath, name] = splitWindowsPath(current);
    if (Result<void> named = write_refusal::checkName(name); !named)
      return std::move(named).problem();
    if (std::optional<std::string> why = windowsNameProblem(name))
      return write_refusal::refused(*why);
    const Result<WIN32_FILE_ATTRIBUTE_DATA> folder = attributesOf(wideFromUtf8(folderPath));
    if (!folder) {
      if (folder.problem().cause == Cause::Missing) {
        return write_refusal::refused(folder_walk::missing(folderPath).text);
      }
      return folder.problem();
    }
    if ((folder->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      return write_refusal::refused(folder_walk::notAFolder(folderPath).text);
    }
    const std::wstring wide = wideFromUtf8(current);
    const Result<WIN32_FILE_ATTRIBUTE_DATA> info = attributesOf(wide);
    if (!info) {
      if (info.problem().cause != Cause::Missing) return info.problem();
      if (throughLink) return write_refusal::linkToNothing();
      return Target{std::move(folderPath), current, std::move(name), std::nullopt};
    }
    const DWORD attributes = info->dwFileAttributes;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      if (Result<void> follow = write_refusal::mayFollowLink(linkOwnedByUser(wide), links);
          !follow) {
        return std::move(follow).problem();
      }
      const std::optional<std::string> next = linkTarget(wide);
      if (!next) return write_refusal::linkToNothing();
      current = *next;
      continue;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || (attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
      return write_refusal::notARegularFile(throughLink);
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return write_refusal::readOnlyFile();
    return Target{std::move(folderPath), current, std::move(name), attributes};
  }
}

std::string inFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/' ||
      (folder.size() == 2 && folder[1] == ':'))
    return folder + name;
  return folder + "\\" + name;
}

bool processIsGone(std::uint64_t process) {
  const Handle running(OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process)));
  if (!running.valid()) return GetLastError() == ERROR_INVALID_PARAMETER;
  return WaitForSingleObject(running.get(), 0) == WAIT_OBJECT_0;
}

void removeAbandonedIn(const std::string& folder) {
  WIN32_FIND_DATAW entry{};
  const std::wstring pattern = wideFromUtf8(inFolder(folder, ".*.celwheel-*"));
  HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> abandoned;
  do {
    const std::string name = utf8FromWide(entry.cFileName);
    const std::optional<std::uint64_t> writer = writerOf(name);
    const DWORD kind =
        entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    if (writer && kind == 0 && processIsGone(*writer)) abandoned.push_back(name);
  } while (FindNextFileW(search, &entry) != 0);
  FindClose(search);
  for (const std::string& name : abandoned)
    DeleteFileW(wideFromUtf8(inFolder(folder, name)).c_str());
}

// The new file under its temporary name, moved over the target at the commit.
class WindowsPreparedFile final : public PreparedFile {
 public:
  WindowsPreparedFile() = default;
  ~WindowsPreparedFile() override {
    if (!temporary_.empty()) DeleteFileW(temporary_.c_str());
  }

  Result<void> prepare(const std::string& path, std::span<const std::uint8_t> bytes) override {
    Result<Target> found = findTarget(path);
    if (!found) return std::move(found).problem();
    target_ = std::move(*found);
    removeAbandonedIn(target_.folderPath);
    Handle file;
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
      const std::wstring name = wideFromUtf8(
          inFolder(target_.folderPath, temporaryName(target_.name, GetCurrentProcessId())));
      file = Handle(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
      if (file.valid()) {
        temporary_ = name;
      } else if (GetLastError() != ERROR_FILE_EXISTS) {
        return writeProblem(GetLastError());
      }
    }
    if (!file.valid()) return writeProblem(ERROR_FILE_EXISTS);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const std::optional<DWORD> error = writeWhole(file.get(), text))
      return writeProblem(*error);
    if (FlushFileBuffers(file.get()) == 0) return writeProblem(GetLastError());
    file.reset();
    if (target_.old && (*target_.old & kKeptAttributes) != 0) {
      SetFileAttributesW(temporary_.c_str(), *target_.old & kKeptAttributes);
    }
    return {};
  }

  Result<void> commit() override {
    if (MoveFileExW(temporary_.c_str(), wideFromUtf8(target_.path).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
      return writeProblem(GetLastError());
    }
    temporary_.clear();
    return {};
  }

 private:
  Target target_;
  std::wstring temporary_;  // the new file's name
};

}  // namespace

// A write past a size limit fails with an error on Windows; there is no signal to stop.
void letWritesPastTheFileSizeLimitFail() {}

// Windows has no unnamed new files: each is made under its temporary name.
std::unique_ptr<PreparedFile> makePreparedFile(NewFile /*how*/) {
  return std::make_unique<WindowsPreparedFile>();
}

Result<void> checkReplaceable(const std::string& path) {
  Result<Target> target = findTarget(path);
  if (!target) return std::move(target).problem();
  // The new file is made in the folder: a folder the user may not write refuses the output before
  // any work is done, as a write would after it. A probe file that removes itself tells.
  const std::wstring probe = wideFromUtf8(
      inFolder(target->folderPath, temporaryName(target->name, GetCurrentProcessId())));
  const Handle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED) return write_refusal::folderNotWritable(target->folderPath);
    if (error == ERROR_WRITE_PROTECT)
      return write_refusal::folderOnReadOnlyDisk(target->folderPath);
  }
  return {};
}

void removeAbandonedTemporaries(const std::string& folder) {
  removeAbandonedIn(folder);
}

}  // namespace celwheel
