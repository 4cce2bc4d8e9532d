/*
 * Takes the lock by polling a non-blocking flock on the opened folder until it succeeds or the
 * patience runs out.
 */
#include "io/folder_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace celwheel {

Result<FolderLock> FolderLock::take(const std::string& folder, std::chrono::milliseconds patience) {
  Result<OpenFolder> open = OpenFolder::open(folder);
  if (!open) return Problem{Cause::Unwritable, open.problem().text};
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  while (::flock(open->native(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) break;
    // Checked only after a failed try, so a patience of zero still makes one attempt.
    if (std::chrono::steady_clock::now() >= giveUp) {
      return Problem{Cause::Unwritable,
                     "another program is changing the folder's files; try again"};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Also reached, without a lock, from the break above.
  return FolderLock(std::move(*open));
}

}  // namespace celwheel
