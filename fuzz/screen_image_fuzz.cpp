// Any bytes as a screen image file: decoding is refused or supplies at most 16384 bytes, all of
// them present in the file, and leaves the rest of the memory as it was.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "formats/screen_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace celwheel;
  const std::vector<std::uint8_t> file(data, data + size);
  ImageBytes current{};
  current.fill(0xA5);
  const ScreenImageResult result = decodeScreenImage(file, current);
  if (result.error != ScreenImageError::None) return 0;
  const std::size_t loaded = result.decoded.loadedBytes;
  if (loaded > kImageBytes || kScreenImageHeaderBytes + loaded > size) std::abort();
  if (!std::equal(file.begin() + kScreenImageHeaderBytes,
                  file.begin() + static_cast<std::ptrdiff_t>(kScreenImageHeaderBytes + loaded),
                  result.decoded.image.begin()))
    std::abort();
  if (!std::all_of(result.decoded.image.begin() + static_cast<std::ptrdiff_t>(loaded),
                   result.decoded.image.end(), [](std::uint8_t b) { return b == 0xA5; }))
    std::abort();
  return 0;
}
