#pragma once
// A folder held under an exclusive lock for as long as its FolderLock lives, so that programs that
// read, change and rewrite one of its files (the catalogue) do so one at a time and lose nothing
// another wrote meanwhile. The lock is on the folder itself, so nothing is added to it, and the
// kernel lets go of it however the holder ends.
#include <chrono>
#include <memory>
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
  // What holds the lock where the folder itself cannot (a named mutex on Windows).
  struct Held;
  explicit FolderLock(OpenFolder folder, std::shared_ptr<Held> held = {})
      : folder_(std::move(folder)), held_(std::move(held)) {}
  OpenFolder folder_;  // the lock lasts as long as the folder is open
  std::shared_ptr<Held> held_;
};

}  // namespace celwheel
