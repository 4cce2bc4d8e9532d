// Any bytes as a screen image file: it is refused or supplies at most 16384 bytes, all of them
// present in the file, and loading them leaves the rest of the memory as it was.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "formats/screen_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace celwheel;
  const std::vector<std::uint8_t> file(data, data + size);
  const Result<std::span<const std::uint8_t>> image = screenImageBytes(file);
  if (!image) return 0;
  const std::size_t loaded = image->size();
  if (loaded > kImageBytes || kScreenImageHeaderBytes + loaded > size) std::abort();
  if (image->data() != file.data() + kScreenImageHeaderBytes) std::abort();
  GraphicsMemory memory;
  memory.fill(0xA5);
  memory.load(*image);
  if (!std::equal(file.begin() + kScreenImageHeaderBytes,
                  file.begin() + static_cast<std::ptrdiff_t>(kScreenImageHeaderBytes + loaded),
                  memory.bytes().begin()))
    std::abort();
  if (!std::all_of(memory.bytes().begin() + static_cast<std::ptrdiff_t>(loaded),
                   memory.bytes().end(), [](std::uint8_t b) { return b == 0xA5; }))
    std::abort();
  return 0;
}
