// What both forms of locked_file share: the locked file's moves.
#include <utility>

#include "io/locked_file.h"

namespace celwheel {

LockedFile::LockedFile(LockedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      folder_(std::move(other.folder_)),
      name_(std::move(other.name_)) {}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    folder_ = std::move(other.folder_);
    name_ = std::move(other.name_);
  }
  return *this;
}

LockedFile::~LockedFile() {
  close();
}

}  // namespace celwheel
