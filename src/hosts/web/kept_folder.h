#pragma once
// The disk commands' files in the web page: the current directory, which is the folder the browser
// keeps for the page. A write counts as done only once the browser has stored it, so a save never
// shows "Animation Saved" for a file that a reload would lose.
#include "files/disk_files.h"

namespace celwheel {

class KeptFolderFiles final : public DiskFiles {
 public:
  std::optional<std::string> find(std::string_view name) override { return folder_.find(name); }
  FileContents read(const std::string& name, std::size_t limit, PastLimit past) override {
    return folder_.read(name, limit, past);
  }
  FileFault write(const std::string& name, std::span<const std::uint8_t> bytes) override;
  std::vector<std::string> fileNames() override { return folder_.fileNames(); }

 private:
  CurrentDirectoryFiles folder_;
};

}  // namespace celwheel
