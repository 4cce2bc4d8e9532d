#include "hosts/web/kept_folder.h"

#include <climits>

#include "hosts/web/page.h"

namespace celwheel {

std::optional<std::string> KeptFolderFiles::find(std::string_view name) {
  celwheel_page_hold_folder();
  return mirror_.find(name);
}

FileContents KeptFolderFiles::read(const std::string& name, std::size_t limit, PastLimit past) {
  celwheel_page_hold_folder();
  return mirror_.read(name, limit, past);
}

std::vector<std::string> KeptFolderFiles::fileNames() {
  celwheel_page_hold_folder();
  return mirror_.fileNames();
}

FileFault KeptFolderFiles::write(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (!isPlainFileName(name)) return FileFault::Unwritable;
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return FileFault::DiskFull;
  celwheel_page_hold_folder();
  switch (celwheel_page_store_file(name.c_str(), bytes.data(), static_cast<int>(bytes.size()))) {
    case 0:
      return FileFault::None;
    case 2:
      return FileFault::DiskFull;
    default:
      return FileFault::Unwritable;
  }
}

}  // namespace celwheel
