#pragma once
// What the POSIX and the Windows forms of atomic_file share: what a write refuses and says, the
// checks of its walk to the file it replaces, and the order of its steps (every new file prepared
// before any is put in place, in atomic_file_common.cpp). Each form finds the target and makes the
// new file with its own system's calls.
#include <memory>
#include <span>
#include <string>
#include <string_view>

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

// The new file of a write, written and flushed in its target's folder by `prepare`, not yet put in
// place over the target until `commit`; removed unless committed. Each form makes its own.
class PreparedFile {
 public:
  PreparedFile() = default;
  PreparedFile(const PreparedFile&) = delete;
  PreparedFile& operator=(const PreparedFile&) = delete;
  virtual ~PreparedFile() = default;

  virtual Result<void> prepare(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
  virtual Result<void> commit() = 0;
};

std::unique_ptr<PreparedFile> makePreparedFile(NewFile how);

}  // namespace celwheel
