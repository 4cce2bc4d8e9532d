#include "hosts/web/kept_folder.h"

#include "hosts/web/page.h"

namespace celwheel {

Result<void> KeptFolderFiles::write(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (Result<void> written = folder_.write(name, bytes); !written) return written;
  switch (celwheel_page_flush_folder()) {
    case 0:
      return {};
    case 2:
      return Problem{Cause::DiskFull, "the browser's storage for the page is full"};
    default:
      return Problem{Cause::Unwritable, "the browser did not keep the file"};
  }
}

}  // namespace celwheel
