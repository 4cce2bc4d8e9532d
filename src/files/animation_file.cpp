/*
 * Reads a screen image file in steps, each naming the file in its problem: bounded read, optional
 * picture check, then the header check that picks out the image bytes. Writing encodes the screen
 * and hands it to DiskFiles.
 */
#include "files/animation_file.h"

#include <utility>

#include "formats/picture_signature.h"
#include "formats/screen_image.h"

namespace celwheel {

Result<std::vector<std::uint8_t>> readAnimationFile(DiskFiles& files, const std::string& name,
                                                    PicturesAs pictures) {
  // A longer file is cut at the limit, not refused.
  Result<std::vector<std::uint8_t>> file = files.read(name, kScreenImageFileBytes, PastLimit::Cut);
  if (!file) return std::move(file).problem().after("cannot read " + name + ": ");
  if (pictures == PicturesAs::Refused) {
    if (const PictureKind kind = recognisePicture(*file); kind != PictureKind::None) {
      return Problem{Cause::Refused, pictureNotAnimation(name, kind)};
    }
  }
  Result<std::span<const std::uint8_t>> image = screenImageBytes(*file);
  if (!image) return std::move(image).problem().after(name + " ");
  // The span owns no bytes, so they are copied before the function returns.
  return std::vector<std::uint8_t>(image->begin(), image->end());
}

Result<void> writeAnimationFile(DiskFiles& files, const std::string& name,
                                const GraphicsMemory& picture) {
  return files.write(name, encodeScreenImage(picture.bytes()));
}

}  // namespace celwheel
