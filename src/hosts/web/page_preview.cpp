#include "hosts/web/page_preview.h"

#include <cstring>
#include <numeric>

#include "hosts/web/page.h"
#include "layout/screen_layout.h"
#include "machine/picture_layout.h"

namespace celwheel {

namespace {

// The smallest whole blocks of device pixels that give a screen pixel its shape on the page: the
// classic display's pixel is 1.2 times as tall as wide, so 5 x 6.
struct PixelBlock {
  int width;
  int height;
};

PixelBlock pixelBlock() {
  const PictureArea area = smallestPictureArea(PixelShape::Classic);
  const int across = area.width * kPictureHeight;
  const int down = area.height * kPictureWidth;
  const int common = std::gcd(across, down);
  return {across / common, down / common};
}

}  // namespace

// Only the panels' insides are compared, a few bytes a row: drawing in the edit cell, which
// changes the picture at every key, costs the page nothing.
bool PagePreview::panelsDiffer(const ImageBytes& picture) const {
  const ImageBytes& shown = shown_.bytes();
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    const Rect inside = panelInside(tables_, panel);
    const std::size_t width = GraphicsMemory::byteOffset(inside.x2, inside.y1) -
                              GraphicsMemory::byteOffset(inside.x1, inside.y1) + 1;
    for (int y = inside.y1; y <= inside.y2; ++y) {
      const std::size_t at = GraphicsMemory::byteOffset(inside.x1, y);
      if (std::memcmp(&picture[at], &shown[at], width) != 0) return true;
    }
  }
  return false;
}

void PagePreview::update(const ImageBytes& picture, double frameMs,
                         const std::array<Rgb, 4>& colours) {
  if (sentAny_ && colours == shownColours_ && frameMs == shownFrameMs_ && !panelsDiffer(picture))
    return;
  shown_.replace(picture);
  (void)shown_.takeWritten();
  shownColours_ = colours;
  shownFrameMs_ = frameMs;
  sentAny_ = true;
  send(frameMs);
}

void PagePreview::send(double frameMs) {
  const std::optional<PanelSpan> drawn = drawnPanels(shown_, tables_);
  const int frames = drawn ? drawn->last : 0;
  pixels_.resize(static_cast<std::size_t>(frames) * kCellSize * kCellSize * 4);
  std::uint8_t* out = pixels_.data();
  for (int panel = 1; panel <= frames; ++panel) {
    const Rect inside = panelInside(tables_, panel);
    for (int y = inside.y1; y <= inside.y2; ++y) {
      for (int x = inside.x1; x <= inside.x2; ++x, out += 4) {
        const Rgb colour = shownColours_[static_cast<std::size_t>(shown_.pixel(x, y))];
        out[0] = static_cast<std::uint8_t>(colour >> 16);
        out[1] = static_cast<std::uint8_t>(colour >> 8);
        out[2] = static_cast<std::uint8_t>(colour);
        out[3] = 255;
      }
    }
  }
  const PixelBlock block = pixelBlock();
  celwheel_page_show_preview(pixels_.data(), kCellSize, frames, frameMs, block.width, block.height);
}

}  // namespace celwheel
