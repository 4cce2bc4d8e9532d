#pragma once
// The disk commands' files in the web page: the folder the browser keeps for the page. Reads come
// from its mirror in the current directory, brought up to date first; a write counts as done only
// once the browser has stored it, so a save never shows "Animation Saved" for a file that a reload
// would lose. Each write stores that one file, however many the folder holds. The mirror is read
// through the POSIX calls alone: std::filesystem would add a sixth to the page's first download.
#include "files/disk_files.h"

namespace celwheel {

class KeptFolderFiles final : public DiskFiles {
 public:
  std::optional<std::string> find(std::string_view name) override;
  Result<std::vector<std::uint8_t>> read(const std::string& name, std::size_t limit,
                                         PastLimit past) override;
  Result<void> write(const std::string& name, std::span<const std::uint8_t> bytes) override;
  std::vector<std::string> fileNames() override;
};

}  // namespace celwheel
