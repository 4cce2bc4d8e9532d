#pragma once
// A folder held under an exclusive lock for as long as its FolderLock lives, so that programs that
// read, change and rewrite one of its files (the catalogue) do so one at a time and lose nothing
// another wrote meanwhile. The lock is on the folder itself, so nothing is added to it, and the
// kernel lets go of it however the holder ends.
#include <chrono>
#include <string>

#include "io/open_folder.h"
#include "result/result.h"

namespace celwheel {

class FolderLock {
 public:
  // Waits up to `patience` while another program holds the folder; a problem (cause Unwritable)
  // says so when it is still held then. A folder that takes no lock (a file system without
  // locks, or one the user may write but not read) is held without one.
  static Result<FolderLock> take(const std::string& folder, std::chrono::milliseconds patience);

 private:
  explicit FolderLock(OpenFolder folder) : folder_(std::move(folder)) {}
  OpenFolder folder_;  // the lock lasts as long as the folder is open
};

}  // namespace celwheel
