#include "hosts/web/kept_folder.h"

#include <climits>

#include "hosts/web/page.h"

namespace celwheel {

std::optional<std::string> KeptFolderFiles::find(std::string_view name) {
  celwheel_page_hold_folder();
  return mirror_.find(name);
}

Result<std::vector<std::uint8_t>> KeptFolderFiles::read(const std::string& name, std::size_t limit,
                                                        PastLimit past) {
  celwheel_page_hold_folder();
  return mirror_.read(name, limit, past);
}

std::vector<std::string> KeptFolderFiles::fileNames() {
  celwheel_page_hold_folder();
  return mirror_.fileNames();
}

Result<void> KeptFolderFiles::write(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (!isPlainFileName(name)) return Problem{Cause::Unwritable, "not a plain file name"};
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    return Problem{Cause::DiskFull, "larger than the browser stores"};
  }
  celwheel_page_hold_folder();
  switch (celwheel_page_store_file(name.c_str(), bytes.data(), static_cast<int>(bytes.size()))) {
    case 0:
      return {};
    case 2:
      return Problem{Cause::DiskFull, "the browser's storage for the page is full"};
    default:
      return Problem{Cause::Unwritable, "the browser did not keep the file"};
  }
}

}  // namespace celwheel
