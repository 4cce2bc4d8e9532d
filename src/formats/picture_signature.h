#pragma once
// Pictures known by their first bytes, so that a PNG or GIF handed to the editor or to export where
// an animation belongs is named for what it is, with the import that takes it, instead of being
// called a damaged animation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace celwheel {

enum class PictureKind { None, Png, Gif };

// The suffixes the kinds' files are named with, as a chooser of files offers them (a picture is
// known by its bytes all the same, whatever its name).
inline constexpr std::array<std::string_view, 2> kPictureSuffixes = {".png", ".gif"};
// The suffix of a sprite sheet's JSON layout, which is opened with the sheet's picture.
inline constexpr std::string_view kSheetLayoutSuffix = ".json";

// Enough of a file's start to recognise every kind.
inline constexpr std::size_t kPictureSignatureBytes = 8;

PictureKind recognisePicture(std::span<const std::uint8_t> start);

// The suffix a picture of `kind` is named with (empty for none), from kPictureSuffixes.
inline constexpr std::string_view pictureSuffix(PictureKind kind) {
  switch (kind) {
    case PictureKind::Png:
      return kPictureSuffixes[0];
    case PictureKind::Gif:
      return kPictureSuffixes[1];
    case PictureKind::None:
      break;
  }
  return {};
}

// "PATH is a PNG picture; `celwheel import --frames PATH OUT.cwl` makes an animation of it".
std::string pictureNotAnimation(std::string_view path, PictureKind kind);

}  // namespace celwheel
