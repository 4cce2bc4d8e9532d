/*
 * Builds and applies pixel masks for the edit cell, working on whole bytes of four two-bit pixels.
 * Shapes are gathered into a mask by exclusive or, then either toggled onto a picture as a preview
 * or painted into it for good. Each byte pass is limited to the cell's byte columns and clipped
 * with cellBits, since the cell's edges need not fall on byte boundaries. Adding the same pixels
 * twice removes them, so a mask is cleared before it is built anew.
 */
#include "commands/tools/cell_mask.h"

#include <cstdint>

namespace celwheel {

namespace {

constexpr std::size_t kFirstCellByte =
    static_cast<std::size_t>(kEditCellInside.x1 / kPixelsPerByte);
constexpr std::size_t kLastCellByte = static_cast<std::size_t>(kEditCellInside.x2 / kPixelsPerByte);

// The two bits of every pixel inside the cell, set; the cell's bytes are the only ones a mask
// ever holds.
const ImageBytes& cellBits() {
  // Built on the first call and shared from then on; colour 3 sets both bits of a pixel.
  static const ImageBytes bits = [] {
    GraphicsMemory cell;
    for (int y = kEditCellInside.y1; y <= kEditCellInside.y2; ++y)
      for (int x = kEditCellInside.x1; x <= kEditCellInside.x2; ++x) cell.setPixel(x, y, 3);
    return cell.bytes();
  }();
  return bits;
}

// Calls `each(offset)` for every byte that holds a pixel inside the cell.
template <class Each>
void forCellBytes(Each each) {
  for (int y = kEditCellInside.y1; y <= kEditCellInside.y2; ++y) {
    // Rows are interleaved in memory, so each row's offset is worked out afresh rather than
    // stepped from the last.
    const std::size_t row = GraphicsMemory::byteOffset(0, y);
    for (std::size_t i = row + kFirstCellByte; i <= row + kLastCellByte; ++i) each(i);
  }
}

// Both bits of every pixel that is not colour 0.
std::uint8_t nonZeroPixels(std::uint8_t byte) {
  // Folds each pixel's high bit onto its low one; 0x55 drops the bits shifted in from the
  // neighbouring pixel. For 0x24 (colours 0, 2, 1, 0) this gives 0x14, and the return widens it to
  // 0x3C.
  const auto any = static_cast<std::uint8_t>((byte | (byte >> 1)) & 0x55);
  return static_cast<std::uint8_t>(any | (any << 1));
}

}  // namespace

void Scratch::clear() {
  memory.clear();
  graphics.resetDrawingState();
}

void Scratch::copy(const GraphicsMemory& picture) {
  memory.replace(picture.bytes());
  graphics.resetDrawingState();
}

bool CellMask::empty() const {
  bool none = true;
  forCellBytes([&](std::size_t i) { none = none && bits_[i] == 0; });
  return none;
}

void CellMask::addDrawn(const GraphicsMemory& drawn) {
  const ImageBytes& cell = cellBits();
  const ImageBytes& from = drawn.bytes();
  forCellBytes([&](std::size_t i) {
    bits_[i] = static_cast<std::uint8_t>(bits_[i] ^ (nonZeroPixels(from[i]) & cell[i]));
  });
}

void CellMask::addDifference(const GraphicsMemory& from, const GraphicsMemory& to) {
  const ImageBytes& cell = cellBits();
  const ImageBytes& a = from.bytes();
  const ImageBytes& b = to.bytes();
  forCellBytes([&](std::size_t i) {
    // a ^ b holds exactly the bits that differ, so a later exclusive or onto `from` yields `to`.
    bits_[i] = static_cast<std::uint8_t>(bits_[i] ^ ((a[i] ^ b[i]) & cell[i]));
  });
}

void CellMask::toggle(GraphicsMemory& picture) const {
  const ImageBytes& bytes = picture.bytes();
  forCellBytes([&](std::size_t i) {
    if (bits_[i] != 0) picture.writeByte(i, static_cast<std::uint8_t>(bytes[i] ^ bits_[i]));
  });
}

void CellMask::paint(GraphicsMemory& picture, int colour) const {
  // Repeats the colour in all four pixels of a byte: colour 2 gives 0xAA.
  const auto pattern = static_cast<std::uint8_t>((colour & 3) * 0x55);
  const ImageBytes& bytes = picture.bytes();
  forCellBytes([&](std::size_t i) {
    if (bits_[i] == 0) return;
    picture.writeByte(i, static_cast<std::uint8_t>((bytes[i] & ~bits_[i]) | (pattern & bits_[i])));
  });
}

bool CellMask::covers(int x, int y) const {
  // Must come before the lookup, as coordinates outside the cell could index past bits_.
  if (!kEditCellInside.contains({x, y})) return false;
  return ((bits_[GraphicsMemory::byteOffset(x, y)] >> GraphicsMemory::bitShift(x)) & 3) != 0;
}

void CellMask::flip(int x, int y, int bits) {
  // No bounds check here: the caller keeps x and y inside the cell, as the loops of addWhere do.
  std::uint8_t& byte = bits_[GraphicsMemory::byteOffset(x, y)];
  byte = static_cast<std::uint8_t>(byte ^ ((bits & 3) << GraphicsMemory::bitShift(x)));
}

void copyCellInside(const GraphicsMemory& from, GraphicsMemory& to) {
  const ImageBytes& cell = cellBits();
  const ImageBytes& a = from.bytes();
  const ImageBytes& b = to.bytes();
  forCellBytes([&](std::size_t i) {
    to.writeByte(i, static_cast<std::uint8_t>((b[i] & ~cell[i]) | (a[i] & cell[i])));
  });
}

}  // namespace celwheel
