#include "app/work_place.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/user_folders.h"
#include "formats/picture_signature.h"
#include "io/bounded_file.h"
#include "io/utf8_path.h"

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
    const fs::file_status status = fs::status(pathFromUtf8(path), code);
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
      place.folder = utf8FromPath(pathFromUtf8(path).parent_path());
      place.openFile = utf8FromPath(pathFromUtf8(path).filename());
    } else {
      return refused(path + ": neither a folder nor a regular file");
    }
    return place;
  }
  if (ownFolder) {
    // Only an absolute home folder: a relative one would put the folder wherever the editor starts.
    if (home == nullptr || !pathFromUtf8(home).is_absolute()) {
      return refused("--own-folder needs " + std::string(kHomeVariable) +
                     " to name the home folder");
    }
    place.folder = utf8FromPath(pathFromUtf8(home) / kOwnFolderName);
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
  const fs::path folder = pathFromUtf8(place.folder);
  // A link to nowhere would otherwise be reported as "File exists".
  if (place.makeFolder && fs::is_symlink(fs::symlink_status(folder, code)) &&
      fs::status(folder, code).type() == fs::file_type::not_found) {
    return refuse("it is a link to " + utf8FromPath(fs::read_symlink(folder, code)) +
                  ", which does not exist");
  }
  // An existing folder is no error; anything else of that name is.
  if (place.makeFolder && !fs::create_directory(folder, code) && code) {
    return refuse(code.message());
  }
  if (!fs::is_directory(fs::status(folder, code))) return refuse("not a folder");
  fs::current_path(folder, code);
  if (code) return refuse(code.message());
  return {};
}

}  // namespace celwheel
