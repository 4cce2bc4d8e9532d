// Pictures known by their first bytes, whatever their names say, and the suffix each is named with.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/picture_signature.h"

namespace celwheel {
namespace {

TEST(PictureSignature, TheFirstBytesNameThePictureAndItsSuffix) {
  struct Case {
    std::string start;
    PictureKind kind;
    std::string_view suffix;
  };
  const Case cases[] = {
      {std::string("\x89PNG\r\n\x1a\n", 8), PictureKind::Png, ".png"},
      {"GIF87a", PictureKind::Gif, ".gif"},
      {"GIF89a", PictureKind::Gif, ".gif"},
      // Close is not enough: a version GIF never had, a PNG cut short, an animation file.
      {"GIF8xa", PictureKind::None, ""},
      {std::string("\x89PNG\r\n", 6), PictureKind::None, ""},
      {"CELWHEEL", PictureKind::None, ""},
      {"", PictureKind::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const std::vector<std::uint8_t> bytes(c.start.begin(), c.start.end());
    const PictureKind kind = recognisePicture(bytes);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(pictureSuffix(kind), c.suffix);
  }
  EXPECT_LE(std::string("\x89PNG\r\n\x1a\n", 8).size(), kPictureSignatureBytes);
}

}  // namespace
}  // namespace celwheel
