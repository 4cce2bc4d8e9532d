/*
 * Draws text into the graphics memory pixel by pixel through setPixel, so its written ranges stay
 * right.
 */
#include "machine/graphics_text.h"

#include "machine/font.h"

namespace celwheel {

void writeGraphicsText(GraphicsMemory& memory, int row, int column, std::string_view text) {
  for (const char c : text) {
    if (row >= 1 && row <= kGraphicsTextRows && column >= 1 && column <= kGraphicsTextColumns) {
      const int left = (column - 1) * kGlyphSize;
      const int top = (row - 1) * kGlyphSize;
      forEachGlyphPixel(kFontCp437[static_cast<unsigned char>(c)], [&](int x, int y, bool set) {
        memory.setPixel(left + x, top + y, set ? 3 : 0);
      });
    }
    // Advances past undrawn cells too: text from column 0 shows from its second character.
    ++column;
  }
}

}  // namespace celwheel
