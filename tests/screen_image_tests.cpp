#include <gtest/gtest.h>

#include "disk_test_support.h"
#include "formats/screen_image.h"

namespace celwheel {
namespace {

using testing::Bytes;
using testing::fixture;

// A marker image: byte i holds i mod 251, so a shifted or cut copy shows at once.
ImageBytes markerImage() {
  ImageBytes image{};
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i % 251);
  return image;
}

TEST(ScreenImage, EncodesHeaderThenMemory) {
  const Bytes file = encodeScreenImage(markerImage());
  ASSERT_EQ(file.size(), 16391u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 7),
            (Bytes{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
  EXPECT_TRUE(std::equal(file.begin() + 7, file.end(), markerImage().begin()));
}

TEST(ScreenImage, DecodesOnlyWhatTheLengthWordAllows) {
  const ImageBytes current{};  // all zero: bytes the file does not supply stay zero
  Bytes full = encodeScreenImage(markerImage());
  auto withLength = [&](std::uint16_t length, std::size_t imageBytes) {
    Bytes file(full.begin(), full.begin() + 7 + static_cast<std::ptrdiff_t>(imageBytes));
    file[5] = static_cast<std::uint8_t>(length & 0xFF);
    file[6] = static_cast<std::uint8_t>(length >> 8);
    return file;
  };
  Bytes longFile = withLength(0xFFFF, 16384);
  longFile.insert(longFile.end(), 500, 0xEE);
  Bytes classic = full;
  classic.push_back(26);

  struct Case {
    const char* context;
    Bytes file;
    ScreenImageError error;
    std::size_t loadedBytes;
  };
  const Case cases[] = {
      {"as written", full, ScreenImageError::None, 16384},
      {"classic end-of-file character", classic, ScreenImageError::None, 16384},
      {"classic fixture", fixture("classic.cwl"), ScreenImageError::None, 16384},
      {"length word above 16384", longFile, ScreenImageError::None, 16384},
      {"shorter length word", withLength(100, 100), ScreenImageError::None, 100},
      {"zero length", withLength(0, 0), ScreenImageError::None, 0},
      {"shorter than its length word", fixture("short.cwl"), ScreenImageError::ShorterThanLength,
       0},
      {"one byte short", withLength(0x4000, 16383), ScreenImageError::ShorterThanLength, 0},
      {"no header", Bytes{0xFD, 0x00, 0xB8}, ScreenImageError::TooShortForHeader, 0},
      {"empty", Bytes{}, ScreenImageError::TooShortForHeader, 0},
  };
  for (const Case& c : cases) {
    const ScreenImageResult result = decodeScreenImage(c.file, current);
    ASSERT_EQ(result.error, c.error) << c.context;
    if (c.error != ScreenImageError::None) continue;
    EXPECT_EQ(result.decoded.loadedBytes, c.loadedBytes) << c.context;
    for (std::size_t i = 0; i < kImageBytes; ++i) {
      const std::uint8_t expected = i < c.loadedBytes ? c.file[7 + i] : 0;
      ASSERT_EQ(result.decoded.image[i], expected) << c.context << " byte " << i;
    }
  }
}

TEST(ScreenImage, RoundTrip) {
  const ScreenImageResult result =
      decodeScreenImage(encodeScreenImage(markerImage()), ImageBytes{});
  ASSERT_EQ(result.error, ScreenImageError::None);
  EXPECT_EQ(result.decoded.image, markerImage());
}

}  // namespace
}  // namespace celwheel
