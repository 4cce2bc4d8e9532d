// What both forms of atomic_file share: the steps of a write, and what a write says when it
// refuses.
#include "io/atomic_file_common.h"

#include <vector>

#include "io/open_folder.h"

namespace celwheel {

Result<void> writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                 NewFile how) {
  const std::unique_ptr<PreparedFile> file = makePreparedFile(how);
  if (Result<void> prepared = file->prepare(path, bytes); !prepared) return prepared;
  return file->commit();
}

Result<void> writeFilesTogether(std::span<const FileToWrite> files) {
  std::vector<std::unique_ptr<PreparedFile>> prepared;
  for (const FileToWrite& file : files) {
    prepared.push_back(makePreparedFile(NewFile::UnnamedWherePossible));
    if (Result<void> done = prepared.back()->prepare(file.path, file.bytes); !done)
      return std::move(done).problem().after(file.path + ": ");
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (Result<void> done = prepared[i]->commit(); !done)
      return std::move(done).problem().after(files[i].path + ": ");
  }
  return {};
}

}  // namespace celwheel

namespace celwheel::write_refusal {

Problem refused(std::string why) {
  return {Cause::Unwritable, std::move(why)};
}

Problem notARegularFile(bool throughLink) {
  return refused(throughLink ? "a link to something not a regular file" : "not a regular file");
}

Problem linkToNothing() {
  return refused("a link to nothing");
}

Problem readOnlyFile() {
  return refused("the file is read-only");
}

Problem folderNotWritable(const std::string& folder) {
  return refused("folder " + folder + " is not writable");
}

Problem folderOnReadOnlyDisk(const std::string& folder) {
  return refused("folder " + folder + " is on a read-only disk");
}

Result<void> checkName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return notARegularFile(false);
  return {};
}

Result<void> mayFollowLink(bool ownerTrusted, int& links) {
  // Anyone who may write the folder can plant a link; following it would write wherever they
  // chose with this user's rights.
  if (!ownerTrusted) return refused("a link owned by another user, not followed");
  if (--links < 0) {
    return refused("a chain of more than " + std::to_string(kMostLinksInAPath) + " links");
  }
  return {};
}

}  // namespace celwheel::write_refusal
