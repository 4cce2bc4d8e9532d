#pragma once
// PNG output through libpng: true-colour images of what the display shows, and indexed images for
// exports. Files are written atomically (temporary file, then rename).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/colours.h"
#include "machine/display.h"
#include "result/result.h"

namespace celwheel {

Result<void> writeRgbPng(const std::string& path, const RgbImage& image);
// The bytes of that file, for a caller that writes it together with others.
Result<std::vector<std::uint8_t>> encodeRgbPng(const RgbImage& image);

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // row by row
  std::vector<Rgb> palette;
};
Result<void> writeIndexedPng(const std::string& path, const IndexedImage& image);
// `transparentIndex`: the palette entry written fully transparent, if any.
Result<std::vector<std::uint8_t>> encodeIndexedPng(const IndexedImage& image,
                                                   std::optional<int> transparentIndex = {});

}  // namespace celwheel
