/*
 * Checks the screen image format from both ends: the encoder's output byte by byte, then the
 * decoder on whole, padded, shortened and cut files. What the decoder accepts is loaded into a
 * fresh GraphicsMemory and compared there, so a byte in the wrong place shows as well as a wrong
 * length.
 */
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
  // 7 header bytes and 16384 image bytes.
  ASSERT_EQ(file.size(), 16391u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 7),
            (Bytes{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
  EXPECT_TRUE(std::equal(file.begin() + 7, file.end(), markerImage().begin()));
}

TEST(ScreenImage, DecodesOnlyWhatTheLengthWordAllows) {
  Bytes full = encodeScreenImage(markerImage());
  // Cuts the body and sets the length word separately, so the two can disagree. The word is stored
  // low byte first: 0x4000 becomes 0x00, 0x40.
  auto withLength = [&](std::uint16_t length, std::size_t imageBytes) {
    Bytes file(full.begin(), full.begin() + 7 + static_cast<std::ptrdiff_t>(imageBytes));
    file[5] = static_cast<std::uint8_t>(length & 0xFF);
    file[6] = static_cast<std::uint8_t>(length >> 8);
    return file;
  };
  // The body ends up 16884 bytes long, still fewer than the 65535 announced, yet 16384 must load:
  // the length word counts only up to the image size.
  Bytes longFile = withLength(0xFFFF, 16384);
  longFile.insert(longFile.end(), 500, 0xEE);
  Bytes classic = full;
  classic.push_back(26);

  struct Case {
    const char* context;
    Bytes file;
    const char* problem;  // nullptr when the file is sound
    std::size_t loadedBytes;
  };
  const Case cases[] = {
      {"as written", full, nullptr, 16384},
      {"classic end-of-file character", classic, nullptr, 16384},
      {"classic fixture", fixture("classic.cwl"), nullptr, 16384},
      {"length word above 16384", longFile, nullptr, 16384},
      {"shorter length word", withLength(100, 100), nullptr, 100},
      {"zero length", withLength(0, 0), nullptr, 0},
      {"shorter than its length word", fixture("short.cwl"), "is shorter than its header says", 0},
      {"one byte short", withLength(0x4000, 16383), "is shorter than its header says", 0},
      {"no header", Bytes{0xFD, 0x00, 0xB8}, "is not a screen image file: too short for its header",
       0},
      {"empty", Bytes{}, "is not a screen image file: too short for its header", 0},
  };
  for (const Case& c : cases) {
    const Result<std::span<const std::uint8_t>> image = screenImageBytes(c.file);
    // A sound file gives an empty text, so one comparison covers both outcomes. It has to stop the
    // test, because the image is dereferenced below.
    ASSERT_EQ(image ? std::string() : image.problem().text, c.problem ? c.problem : "")
        << c.context;
    if (c.problem) {
      EXPECT_EQ(image.problem().cause, Cause::Damaged) << c.context;
      continue;
    }
    EXPECT_EQ(image->size(), c.loadedBytes) << c.context;
    GraphicsMemory memory;  // all zero: bytes the file does not supply stay zero
    memory.load(*image);
    for (std::size_t i = 0; i < kImageBytes; ++i) {
      // File byte 7 is image byte 0. With 100 bytes loaded, byte 99 comes from the file and byte
      // 100 must be zero.
      const std::uint8_t expected = i < c.loadedBytes ? c.file[7 + i] : 0;
      ASSERT_EQ(memory.bytes()[i], expected) << c.context << " byte " << i;
    }
  }
}

TEST(ScreenImage, RoundTrip) {
  const Bytes file = encodeScreenImage(markerImage());
  const Result<std::span<const std::uint8_t>> image = screenImageBytes(file);
  ASSERT_TRUE(image);
  GraphicsMemory memory;
  memory.load(*image);
  EXPECT_EQ(memory.bytes(), markerImage());
}

}  // namespace
}  // namespace celwheel
