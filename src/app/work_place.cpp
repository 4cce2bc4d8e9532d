#include "app/work_place.h"

#include <filesystem>
#include <system_error>

#include "formats/picture_signature.h"
#include "io/bounded_file.h"

namespace celwheel {

namespace fs = std::filesystem;

std::optional<WorkPlace> chooseWorkPlace(const std::string& path, bool ownFolder, const char* home,
                                         WorkPlaceError& error) {
  WorkPlace place;
  if (!path.empty()) {
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (status.type() == fs::file_type::not_found) {
      error = {2, path + ": no such file or folder"};
      return std::nullopt;
    }
    if (code) {
      error = {2, path + ": " + code.message()};
      return std::nullopt;
    }
    if (fs::is_directory(status)) {
      place.folder = path;
    } else if (fs::is_regular_file(status)) {
      // A picture would only be called a damaged animation on the work screen.
      const Result<std::vector<std::uint8_t>> start =
          readBoundedFile(path, kPictureSignatureBytes, PastLimit::Cut);
      if (const PictureKind kind = start ? recognisePicture(*start) : PictureKind::None;
          kind != PictureKind::None) {
        error = {2, pictureNotAnimation(path, kind)};
        return std::nullopt;
      }
      place.folder = fs::path(path).parent_path().string();
      place.openFile = fs::path(path).filename().string();
    } else {
      error = {2, path + ": neither a folder nor a regular file"};
      return std::nullopt;
    }
    return place;
  }
  if (ownFolder) {
    // Only an absolute home folder: a relative one would put the folder wherever the editor starts.
    if (home == nullptr || !fs::path(home).is_absolute()) {
      error = {1, "--own-folder needs HOME to name the home folder"};
      return std::nullopt;
    }
    place.folder = (fs::path(home) / kOwnFolderName).string();
    place.makeFolder = true;
  }
  return place;
}

std::optional<WorkPlaceError> enterWorkPlace(const WorkPlace& place) {
  if (place.folder.empty()) return std::nullopt;
  const int status = place.makeFolder ? 1 : 2;
  const auto refuse = [&](const std::string& why) {
    return WorkPlaceError{status, "cannot work in " + place.folder + ": " + why};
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
  return std::nullopt;
}

}  // namespace celwheel
