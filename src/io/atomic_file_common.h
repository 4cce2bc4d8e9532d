#pragma once
// What the POSIX and the Windows forms of atomic_file share: what a write refuses and says, the
// checks of its walk to the file it replaces, and the order of its steps (every new file prepared
// before any is put in place). Each form finds the target and makes the new file with its own
// system's calls.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/atomic_file.h"
#include "result/result.h"

namespace celwheel::write_refusal {

// A write refused for `why`, which says what is in the way.
Problem refused(std::string why);

// "not a regular file", or what a link leads to that is not one.
Problem notARegularFile(bool throughLink);
Problem linkToNothing();
Problem readOnlyFile();
Problem folderNotWritable(const std::string& folder);
Problem folderOnReadOnlyDisk(const std::string& folder);

// A name no file can have (empty, "." or "..") is refused.
Result<void> checkName(std::string_view name);
// Whether a link, owned by a user the write may trust or not, is followed; `links` is how many the
// write may still follow, and is counted down.
Result<void> mayFollowLink(bool ownerTrusted, int& links);

}  // namespace celwheel::write_refusal

namespace celwheel {

// The steps of every write, over a form's `Prepared` file: `prepare(path, bytes)` writes and
// flushes the new file, `commit()` puts it in place, and a prepared file not committed is removed.
template <typename Prepared>
Result<void> writeOne(const std::string& path, std::span<const std::uint8_t> bytes, NewFile how) {
  Prepared file(how);
  if (Result<void> prepared = file.prepare(path, bytes); !prepared) return prepared;
  return file.commit();
}

template <typename Prepared>
Result<void> writeTogether(std::span<const FileToWrite> files) {
  std::vector<Prepared> prepared(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (Result<void> done = prepared[i].prepare(files[i].path, files[i].bytes); !done)
      return std::move(done).problem().after(files[i].path + ": ");
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (Result<void> done = prepared[i].commit(); !done)
      return std::move(done).problem().after(files[i].path + ": ");
  }
  return {};
}

}  // namespace celwheel
