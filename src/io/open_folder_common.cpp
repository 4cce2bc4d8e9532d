// What both forms of open_folder share: the open folder's moves and where a walk starts, the parts
// of a path, and what a walk says.
#include "io/open_folder_common.h"

#include <algorithm>
#include <utility>

#include "io/open_folder.h"

namespace celwheel {

namespace folder_walk {

// For "a//./b/" with "/" this gives "a" and "b": the empty piece, "." and the empty tail are
// dropped. A ".." is kept as a part. An empty path gives no parts.
std::vector<std::string> partsOf(std::string_view path, std::string_view separators) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= path.size()) {
    const std::size_t slash = std::min(path.find_first_of(separators, at), path.size());
    const std::string_view name = path.substr(at, slash - at);
    if (!name.empty() && name != ".") parts.emplace_back(name);
    at = slash + 1;
  }
  return parts;
}

std::string joined(const std::string& folder, const std::string& name,
                   std::string_view separators) {
  // The current folder is left out: "." and "sub" show as "sub". A folder already ending in a
  // separator gets no second one, so "/" and "sub" give "/sub".
  if (folder.empty() || folder == ".") return name;
  return separators.find(folder.back()) != std::string_view::npos ? folder + name
                                                                  : folder + "/" + name;
}

Problem missing(const std::string& here) {
  return {Cause::Missing, "folder " + here + " does not exist"};
}

Problem notAFolder(const std::string& here) {
  return {Cause::Refused, here + " is not a folder"};
}

Problem cannotMake(const std::string& here, const std::string& why) {
  return {Cause::Unwritable, "cannot make " + here + ": " + why};
}

Problem systemProblem(const std::string& where, const std::string& why) {
  return {Cause::Unreadable, where + ": " + why};
}

// Ownership is checked first, so a link refused for its owner uses up none of the count.
Result<void> mayFollowLink(const std::string& here, bool ownerTrusted, int& links) {
  // Anyone who may write the folder can plant a link; following it would reach wherever they
  // chose with this user's rights.
  if (!ownerTrusted) {
    return Problem{Cause::Refused, here + " is a link owned by another user, not followed"};
  }
  // Starting from 40, the fortieth link brings the count to 0 and is followed; the forty-first
  // brings it to -1 and is refused.
  if (--links < 0) {
    return Problem{Cause::Refused, here + " leads through more than " +
                                       std::to_string(kMostLinksInAPath) + " links"};
  }
  return {};
}

}  // namespace folder_walk

// The handle's value stays behind in `other`, but its cleared open_ marks that it no longer owns
// the handle.
OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : handle_(other.handle_),
      open_(std::exchange(other.open_, false)),
      path_(std::move(other.path_)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  // Without this check, a self-move would close the very handle it is meant to keep.
  if (this != &other) {
    close();
    handle_ = other.handle_;
    open_ = std::exchange(other.open_, false);
    path_ = std::move(other.path_);
  }
  return *this;
}

OpenFolder::~OpenFolder() {
  close();
}

bool OpenFolder::isOpen() const {
  return open_;
}

Result<OpenFolder> OpenFolder::open(const std::string& path) {
  int links = kMostLinksInAPath;
  return walk(nullptr, path, false, links);
}

Result<OpenFolder> OpenFolder::make(const std::string& path) {
  int links = kMostLinksInAPath;
  return walk(nullptr, path, true, links);
}

// The count is the caller's, so several walks can draw on one allowance, whereas open and make
// each start with a full one.
Result<OpenFolder> OpenFolder::openWithin(std::string_view path, int& links) const {
  return walk(this, path, false, links);
}

Result<OpenFolder> OpenFolder::reopened() const {
  // No links are needed: "." splits into no parts, so the walk stays at this folder and keeps its
  // path.
  int links = 0;
  return walk(this, ".", false, links);
}

}  // namespace celwheel
