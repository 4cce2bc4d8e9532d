/*
 * Switches between the text and graphics screens and turns the one shown into RGB pixels. The mode
 * decides whether clearing and writing go to the graphics memory or to the text screen. Rendering
 * changes neither: it looks up colours afresh on each call, so a new background or palette shows
 * without redrawing. Ghosts are laid over the finished graphics image and stay set across mode
 * changes.
 */
#include "machine/display.h"

#include <algorithm>

#include "machine/font.h"
#include "machine/graphics_text.h"

namespace celwheel {

void Display::setTextMode(int columns) {
  // Any column count other than 80 selects Text40.
  mode_ = columns == 80 ? ScreenMode::Text80 : ScreenMode::Text40;
  text_.reset(columns);
  textRow_ = 1;
}

void Display::setGraphicsMode() {
  mode_ = ScreenMode::Graphics;
  graphics_.clear();
  // Clearing touches only the pixels; the current colour and point need their own reset.
  graphics_.resetDrawingState();
  background_ = 0;
  palette_ = 1;
  textRow_ = 1;
}

void Display::clearScreen() {
  if (mode_ == ScreenMode::Graphics) {
    graphics_.clear();
  } else {
    text_.clear();
  }
  textRow_ = 1;
}

void Display::writeText(int row, int column, std::string_view text) {
  if (mode_ == ScreenMode::Graphics) {
    writeGraphicsText(memory_, row, column, text);
  } else {
    text_.write(row, column, text);
  }
  textRow_ = row + 1;  // the line break that ends every text output
}

Rgb Display::ghostColour(Rgb under, Rgb tint) {
  Rgb mixed = 0;
  for (const int shift : {16, 8, 0}) {
    // Channels are mixed one by one so that none carries into its neighbour. Tint 0xFF over 0x00
    // gives 255 / 3 = 85, or 0x55; equal values stay as they are.
    const auto a = static_cast<int>((under >> shift) & 0xFF);
    const auto b = static_cast<int>((tint >> shift) & 0xFF);
    mixed |= static_cast<Rgb>((2 * a + b) / 3) << shift;
  }
  return mixed;
}

void Display::render(RgbImage& out) const {
  out.width = renderWidth();
  out.height = renderHeight();
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  if (mode_ == ScreenMode::Graphics) {
    const auto colours = graphicsColours(background_, palette_);
    std::size_t i = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        out.pixels[i++] = colours[static_cast<std::size_t>(memory_.pixel(x, y))];
      }
    }
    // Must follow the plain pass, which would overwrite the ghosts. They mix with colours[0]
    // because they appear only where the memory holds 0.
    if (ghosts_) renderGhosts(out, colours[0]);
    return;
  }
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= text_.columns(); ++column) {
      const Rgb fg = kStandardColours[static_cast<std::size_t>(text_.foreground(row, column))];
      const Rgb bg = kStandardColours[static_cast<std::size_t>(text_.background(row, column))];
      const int left = (column - 1) * kGlyphSize;
      const int top = (row - 1) * kGlyphSize;
      forEachGlyphPixel(kFontCp437[text_.character(row, column)], [&](int x, int y, bool set) {
        out.pixels[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(out.width) +
                   static_cast<std::size_t>(left + x)] = set ? fg : bg;
      });
    }
  }
}

void Display::renderGhosts(RgbImage& out, Rgb background) const {
  const Rect& area = ghosts_->area;
  // Clipped to the screen, since x and y index both the memory and the image.
  for (int y = std::max(area.y1, 0); y <= std::min(area.y2, kScreenHeight - 1); ++y) {
    for (int x = std::max(area.x1, 0); x <= std::min(area.x2, kScreenWidth - 1); ++x) {
      if (memory_.pixel(x, y) != 0) continue;
      for (const std::optional<Ghost>& ghost : ghosts_->ghosts) {
        // The offset within the area is carried over to the ghost's picture: with the area at x
        // 131 and the picture at x 11, screen x 140 reads x 20.
        if (ghost && memory_.pixel(ghost->from.x + x - area.x1, ghost->from.y + y - area.y1) != 0) {
          out.pixels[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] =
              ghostColour(background, ghost->tint);
          break;
        }
      }
    }
  }
}

}  // namespace celwheel
