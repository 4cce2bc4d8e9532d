/*
 * Walks a GIF's blocks without decoding, to learn how large the picture must be to hold every
 * image met and which closing bytes a cut file needs. It reports no errors: at the first thing it
 * cannot follow it returns what it has so far. A missing end is filled in when the bytes stop at a
 * block boundary after image data has begun.
 */
#include "import/gif_layout.h"

#include <algorithm>
#include <cstddef>

namespace celwheel {

namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::size_t kHeaderBytes = 6;
constexpr std::size_t kScreenBytes = 7;
constexpr std::size_t kImageBytes = 9;
constexpr std::uint8_t kHasColourTable = 0x80;

constexpr std::string_view kTrailerOnly = "\x3B";
// The length is given because a plain C string would end at the leading zero.
constexpr std::string_view kTerminatorAndTrailer{"\0\x3B", 2};

// byte, word and skip check nothing, so has must be asked first; that keeps at_ within the bytes
// and the subtraction in has from wrapping.
class BlockWalk {
 public:
  explicit BlockWalk(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  [[nodiscard]] bool atEnd() const { return at_ == bytes_.size(); }
  [[nodiscard]] bool has(std::size_t n) const { return bytes_.size() - at_ >= n; }
  std::uint8_t byte() { return bytes_[at_++]; }
  int word() {
    // Low byte first: 0x40 0x01 reads as 64 + 256 = 320.
    const int low = bytes_[at_];
    const int high = bytes_[at_ + 1];
    at_ += 2;
    return low | (high << 8);
  }
  void skip(std::size_t n) { at_ += n; }
  // The colour table a packed field announces, if it fits.
  bool skipColourTable(std::uint8_t packed) {
    if ((packed & kHasColourTable) == 0) return true;
    // Three bytes a colour, 2 to 256 colours: a size field of 7 gives 3 << 8 = 768.
    const std::size_t size = std::size_t{3} << ((packed & 7) + 1);
    if (!has(size)) return false;
    skip(size);
    return true;
  }

  enum class Blocks { Ended, CutAfterABlock, Damaged };
  // Data sub-blocks up to their zero-length terminator.
  Blocks skipSubBlocks() {
    for (;;) {
      if (atEnd()) return Blocks::CutAfterABlock;
      const std::size_t length = byte();
      if (length == 0) return Blocks::Ended;
      if (!has(length)) return Blocks::Damaged;
      skip(length);
    }
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace

GifLayout gifLayout(std::span<const std::uint8_t> bytes) {
  GifLayout layout;
  BlockWalk walk(bytes);
  if (!walk.has(kHeaderBytes + kScreenBytes)) return layout;
  walk.skip(kHeaderBytes);
  layout.width = walk.word();
  layout.height = walk.word();
  const std::uint8_t packed = walk.byte();
  walk.skip(2);
  if (!walk.skipColourTable(packed)) return layout;
  bool framed = false;  // an image's data has been met, so a cut after it still plays
  for (;;) {
    if (walk.atEnd()) {
      if (framed) layout.missingEnd = kTrailerOnly;
      return layout;
    }
    const std::uint8_t record = walk.byte();
    if (record == kTrailer) return layout;
    if (record == kExtension) {
      if (!walk.has(1)) return layout;
      walk.skip(1);
    } else if (record == kImage) {
      if (!walk.has(kImageBytes + 1)) return layout;
      const int left = walk.word();
      const int top = walk.word();
      // An image may reach past the screen: at left 300 and 50 wide on a 320 screen, the width
      // grows to 350.
      layout.width = std::max(layout.width, left + walk.word());
      layout.height = std::max(layout.height, top + walk.word());
      if (!walk.skipColourTable(walk.byte())) return layout;
      if (!walk.has(1)) return layout;
      walk.skip(1);  // the code size
      framed = true;
    } else {
      return layout;
    }
    switch (walk.skipSubBlocks()) {
      case BlockWalk::Blocks::Ended:
        break;
      case BlockWalk::Blocks::CutAfterABlock:
        // The cut fell where a sub-block's length should stand, so the terminator is lacking as
        // well as the trailer.
        if (framed) layout.missingEnd = kTerminatorAndTrailer;
        return layout;
      case BlockWalk::Blocks::Damaged:
        return layout;
    }
  }
}

}  // namespace celwheel
