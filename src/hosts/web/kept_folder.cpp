#include "hosts/web/kept_folder.h"

#include "hosts/web/page.h"

namespace celwheel {

FileFault KeptFolderFiles::write(const std::string& name, std::span<const std::uint8_t> bytes) {
  const FileFault fault = folder_.write(name, bytes);
  if (fault != FileFault::None) return fault;
  switch (celwheel_page_flush_folder()) {
    case 0:
      return FileFault::None;
    case 2:
      return FileFault::DiskFull;
    default:
      return FileFault::Unwritable;
  }
}

}  // namespace celwheel
