#include "app/work_place.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "formats/picture_signature.h"
#include "io/bounded_file.h"

namespace celwheel {

namespace fs = std::filesystem;

namespace {

Problem refused(std::string line) {
  return {Cause::Refused, std::move(line)};
}

}  // namespace

Result<WorkPlace> chooseWorkPlace(const std::string& path, bool ownFolder, const char* home) {
  WorkPlace place;
  if (!path.empty()) {
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (status.type() == fs::file_type::not_found) {
      return refused(path + ": no such file or folder");
    }
    if (code) {
      return refused(path + ": " + code.message());
    }
    if (fs::is_directory(status)) {
      place.folder = path;
    } else if (fs::is_regular_file(status)) {
      // A picture would only be called a damaged animation on the work screen.
      const Result<std::vector<std::uint8_t>> start =
          readBoundedFile(path, kPictureSignatureBytes, PastLimit::Cut);
      if (const PictureKind kind = start ? recognisePicture(*start) : PictureKind::None;
          kind != PictureKind::None) {
        return refused(pictureNotAnimation(path, kind));
      }
      place.folder = fs::path(path).parent_path().string();
      place.openFile = fs::path(path).filename().string();
    } else {
      return refused(path + ": neither a folder nor a regular file");
    }
    return place;
  }
  if (ownFolder) {
    // Only an absolute home folder: a relative one would put the folder wherever the editor starts.
    if (home == nullptr || !fs::path(home).is_absolute()) {
      return refused("--own-folder needs HOME to name the home folder");
    }
    place.folder = (fs::path(home) / kOwnFolderName).string();
    place.makeFolder = true;
  }
  return place;
}

Result<void> enterWorkPlace(const WorkPlace& place) {
  if (place.folder.empty()) return {};
  const auto refuse = [&](const std::string& why) {
    return refused("cannot work in " + place.folder + ": " + why);
  };
  std::error_code code;
  // A link to nowhere would otherwise be reported as "File exists".
  if (place.makeFolder && fs::is_symlink(fs::symlink_status(place.folder, code)) &&
      fs::status(place.folder, code).type() == fs::file_type::not_found) {
    return refuse("it is a link to " + fs::read_symlink(place.folder, code).string() +
                  ", which does not exist");
  }
  // An existing folder is no error; anything else of that name is.
  if (place.makeFolder && !fs::create_directory(place.folder, code) && code) {
    return refuse(code.message());
  }
  if (!fs::is_directory(fs::status(place.folder, code))) return refuse("not a folder");
  fs::current_path(place.folder, code);
  if (code) return refuse(code.message());
  return {};
}

}  // namespace celwheel
