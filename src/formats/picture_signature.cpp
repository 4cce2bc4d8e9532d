/*
 * Recognises PNG and GIF by the first bytes of a file and words the message that names the import
 * command for each. A start too short for a signature is simply not that kind, and the kind found
 * decides which message is given.
 */
#include "formats/picture_signature.h"

#include <algorithm>
#include <array>

namespace celwheel {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 6> kGif87a = {'G', 'I', 'F', '8', '7', 'a'};
constexpr std::array<std::uint8_t, 6> kGif89a = {'G', 'I', 'F', '8', '9', 'a'};

// The size test comes first so that the comparison never reads past a short start.
bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> signature) {
  return bytes.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), bytes.begin());
}

}  // namespace

PictureKind recognisePicture(std::span<const std::uint8_t> start) {
  if (startsWith(start, kPngSignature)) return PictureKind::Png;
  // Either GIF signature needs 6 bytes, where PNG needs all 8.
  if (startsWith(start, kGif87a) || startsWith(start, kGif89a)) return PictureKind::Gif;
  return PictureKind::None;
}

std::string pictureNotAnimation(std::string_view path, PictureKind kind) {
  const std::string name(path);
  switch (kind) {
    case PictureKind::Png:
      return name + " is a PNG picture; `celwheel import --frames " + name +
             " OUT.cwl` makes an animation of it";
    case PictureKind::Gif:
      return name + " is a GIF picture; `celwheel import --gif " + name +
             " OUT.cwl` makes an animation of it";
    case PictureKind::None:
      break;
  }
  return name + " is not a picture";
}

}  // namespace celwheel
