// The Windows form of folder_lock.cpp: a folder takes no lock of its own there, so the lock is a
// mutex named after the folder as the system names it; the system lets go of it however its
// holder ends (the next holder finds it abandoned, and takes it).
#include <algorithm>
#include <cwctype>

#include "io/folder_lock.h"
#include "io/win32_calls.h"

namespace celwheel {

struct FolderLock::Held {
  explicit Held(HANDLE held) : mutex(held) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { ReleaseMutex(mutex.get()); }
  Handle mutex;
};

Result<FolderLock> FolderLock::take(const std::string& folder, std::chrono::milliseconds patience) {
  Result<OpenFolder> open = OpenFolder::open(folder);
  if (!open) return Problem{Cause::Unwritable, open.problem().text};
  // One name for the folder however it was reached: its final path, in one case, without the
  // backslashes a mutex's name cannot hold.
  std::wstring name = pathIn(*open, ".");
  std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) {
    return c == L'\\' ? L'/' : static_cast<wchar_t>(std::towlower(c));
  });
  name = L"Local\\celwheel-folder:" + name;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  // A folder that takes no lock is held without one, as on POSIX.
  if (mutex == nullptr) return FolderLock(std::move(*open));
  const auto wait = static_cast<DWORD>(std::max<std::int64_t>(patience.count(), 0));
  const DWORD taken = WaitForSingleObject(mutex, wait);
  if (taken != WAIT_OBJECT_0 && taken != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return Problem{Cause::Unwritable, "another program is changing the folder's files; try again"};
  }
  return FolderLock(std::move(*open), std::make_shared<Held>(mutex));
}

}  // namespace celwheel
