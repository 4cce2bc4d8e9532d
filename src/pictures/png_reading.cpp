/*
 * Decodes a PNG held in memory into packed pixels in two stages. The first reads only the header,
 * so that checkPictureSize can refuse the dimensions before the second allocates a buffer and
 * decodes into it. Bytes that libpng rejects at either stage are reported as Damaged, an
 * unacceptable size as Refused.
 */
#include "pictures/png_reading.h"

#include <png.h>

#include <cstring>
#include <memory>

namespace celwheel {

namespace {

// Frees what libpng attached to the image, not the struct itself, which is a local variable; every
// return path is thus covered.
struct PngImageFreer {
  void operator()(png_image* image) const { png_image_free(image); }
};

}  // namespace

Result<void> checkPictureSize(std::uint64_t width, std::uint64_t height) {
  if (width == 0 || height == 0) {
    return Problem{Cause::Refused, "the picture is " + std::to_string(width) + "x" +
                                       std::to_string(height) + ", which is empty"};
  }
  // The limit is inclusive: 4096x4096 is exactly 1 << 24 and passes, 4097x4096 does not.
  if (width * height > kMaxPicturePixels) {
    return Problem{Cause::Refused, "the picture is " + std::to_string(width) + "x" +
                                       std::to_string(height) + ", too big to import (at most " +
                                       std::to_string(kMaxPicturePixels) + " pixels)"};
  }
  return {};
}

Result<ArgbPicture> readPngPicture(std::span<const std::uint8_t> bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  const std::unique_ptr<png_image, PngImageFreer> owner(&image);
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    return Problem{Cause::Damaged,
                   std::string("not a readable PNG picture (") + image.message + ")"};
  }
  if (Result<void> size = checkPictureSize(image.width, image.height); !size) return size.problem();
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
  image.format = PNG_FORMAT_ARGB;
  std::vector<std::uint8_t> argb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr) == 0) {
    return Problem{Cause::Damaged,
                   std::string("the PNG picture is damaged (") + image.message + ")"};
  }
  ArgbPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(argb.size() / 4);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint8_t* p = argb.data() + i * 4;
    // The format fixes the byte order in memory, so 80 12 34 56 becomes 0x80123456 on any machine.
    picture.pixels[i] = (Argb{p[0]} << 24) | (Argb{p[1]} << 16) | (Argb{p[2]} << 8) | p[3];
  }
  return picture;
}

}  // namespace celwheel
