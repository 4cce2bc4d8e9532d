#pragma once
// Pictures known by their first bytes, so that a PNG or GIF handed to the editor or to export where
// an animation belongs is named for what it is, with the import that takes it, instead of being
// called a damaged animation.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace celwheel {

enum class PictureKind { None, Png, Gif };

// Enough of a file's start to recognise every kind.
inline constexpr std::size_t kPictureSignatureBytes = 8;

PictureKind recognisePicture(std::span<const std::uint8_t> start);

// "PATH is a PNG picture; `celwheel import --frames PATH OUT.cwl` makes an animation of it".
std::string pictureNotAnimation(std::string_view path, PictureKind kind);

}  // namespace celwheel
