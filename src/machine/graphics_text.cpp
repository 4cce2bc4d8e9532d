#include "machine/graphics_text.h"

#include "machine/font.h"

namespace celwheel {

void writeGraphicsText(GraphicsMemory& memory, int row, int column, std::string_view text) {
  constexpr int kCell = 8;
  for (const char c : text) {
    if (row >= 1 && row <= kGraphicsTextRows && column >= 1 && column <= kGraphicsTextColumns) {
      const Glyph& glyph = kFontCp437[static_cast<unsigned char>(c)];
      const int left = (column - 1) * kCell;
      const int top = (row - 1) * kCell;
      for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
          const bool set = ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
          memory.setPixel(left + x, top + y, set ? 3 : 0);
        }
      }
    }
    ++column;
  }
}

}  // namespace celwheel
