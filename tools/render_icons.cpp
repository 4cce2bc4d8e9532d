// Renders the application icon from the editor's own picture: the running figure of the toolbar's
// playback slot, drawn by its draw string into the graphics memory, centred on a panel-like tile
// (colour 0 inside a colour 1 frame) and enlarged by whole pixels to each size, in palette 1.
// Usage: render_icons OUTDIR NAME SIZE... writes OUTDIR/SIZExSIZE/apps/NAME.png;
//        render_icons --ico FILE SIZE... writes one Windows icon file holding each size as a PNG.
// Every size is a multiple of the tile's 16 pixels, and at most 256 in an icon file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "io/atomic_file.h"
#include "layout/fixed_tables.h"
#include "machine/colours.h"
#include "machine/draw_string.h"
#include "machine/graphics.h"
#include "pictures/png_file.h"

namespace {

using namespace celwheel;

constexpr int kRunningFigure = 16;  // the icon string of slot 19, which plays the animation
constexpr int kTile = 16;

std::size_t at(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

struct Bounds {
  int x1 = kScreenWidth;
  int y1 = kScreenHeight;
  int x2 = -1;
  int y2 = -1;
};

// The tile, one colour number per pixel, or empty when the figure does not fit inside the frame.
std::vector<std::uint8_t> drawTile() {
  GraphicsMemory memory;
  Graphics graphics(memory);
  drawString(graphics, FixedTables::load().iconString(kRunningFigure));
  Bounds figure;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (memory.pixel(x, y) == 0) continue;
      figure = {std::min(figure.x1, x), std::min(figure.y1, y), std::max(figure.x2, x),
                std::max(figure.y2, y)};
    }
  }
  const int width = figure.x2 - figure.x1 + 1;
  const int height = figure.y2 - figure.y1 + 1;
  if (width <= 0 || width > kTile - 2 || height > kTile - 2) return {};
  std::vector<std::uint8_t> tile(at(0, kTile, kTile), 0);
  for (int i = 0; i < kTile; ++i) {
    tile[at(i, 0, kTile)] = tile[at(i, kTile - 1, kTile)] = 1;
    tile[at(0, i, kTile)] = tile[at(kTile - 1, i, kTile)] = 1;
  }
  const int left = (kTile - width) / 2;
  const int top = (kTile - height) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int colour = memory.pixel(figure.x1 + x, figure.y1 + y);
      if (colour != 0) tile[at(left + x, top + y, kTile)] = static_cast<std::uint8_t>(colour);
    }
  }
  return tile;
}

IndexedImage enlarge(const std::vector<std::uint8_t>& tile, int size) {
  const auto colours = graphicsColours(0, 1);
  const int block = size / kTile;
  IndexedImage icon{size, size, std::vector<std::uint8_t>(at(0, size, size)),
                    std::vector<Rgb>(colours.begin(), colours.end())};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      icon.indices[at(x, y, size)] = tile[at(x / block, y / block, kTile)];
    }
  }
  return icon;
}

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An icon file: its header, one directory entry a size, then each size's PNG (which Windows
// reads in an icon since Vista). A width or height of 256 is written as 0.
int writeIconFile(const std::string& path, const std::vector<std::uint8_t>& tile,
                  const std::vector<int>& sizes) {
  std::vector<std::vector<std::uint8_t>> pictures;
  for (const int size : sizes) {
    Result<std::vector<std::uint8_t>> png = encodeIndexedPng(enlarge(tile, size));
    if (!png) {
      std::fprintf(stderr, "render_icons: %s\n", png.problem().text.c_str());
      return 1;
    }
    pictures.push_back(std::move(png).value());
  }
  constexpr std::uint32_t kHeaderBytes = 6;
  constexpr std::uint32_t kEntryBytes = 16;
  std::vector<std::uint8_t> file;
  putLittleEndian(file, 0, 2);  // reserved
  putLittleEndian(file, 1, 2);  // an icon
  putLittleEndian(file, static_cast<std::uint32_t>(sizes.size()), 2);
  auto offset = static_cast<std::uint32_t>(kHeaderBytes + kEntryBytes * sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto side = static_cast<std::uint32_t>(sizes[i] % 256);
    putLittleEndian(file, side, 1);
    putLittleEndian(file, side, 1);
    putLittleEndian(file, 0, 1);  // no palette of its own
    putLittleEndian(file, 0, 1);  // reserved
    putLittleEndian(file, 1, 2);  // colour planes
    putLittleEndian(file, 8, 2);  // bits a pixel
    putLittleEndian(file, static_cast<std::uint32_t>(pictures[i].size()), 4);
    putLittleEndian(file, offset, 4);
    offset += static_cast<std::uint32_t>(pictures[i].size());
  }
  for (const auto& picture : pictures) file.insert(file.end(), picture.begin(), picture.end());
  if (const Result<void> written = writeFileAtomically(path, file); !written) {
    std::fprintf(stderr, "render_icons: cannot write %s: %s\n", path.c_str(),
                 written.problem().text.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: render_icons OUTDIR NAME SIZE... | --ico FILE SIZE...\n");
    return 2;
  }
  const std::vector<std::uint8_t> tile = drawTile();
  if (tile.empty()) {
    std::fprintf(stderr, "render_icons: the running figure does not fit the %d-pixel tile\n",
                 kTile);
    return 1;
  }
  const bool iconFile = std::string(argv[1]) == "--ico";
  std::vector<int> sizes;
  for (int a = 3; a < argc; ++a) {
    const int size = std::atoi(argv[a]);
    if (size < kTile || size % kTile != 0 || (iconFile && size > 256)) {
      std::fprintf(stderr, "render_icons: %s is not a multiple of %d%s\n", argv[a], kTile,
                   iconFile ? " up to 256" : "");
      return 2;
    }
    sizes.push_back(size);
  }
  if (iconFile) return writeIconFile(argv[2], tile, sizes);
  for (const int size : sizes) {
    const IndexedImage icon = enlarge(tile, size);
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / sizeName / "apps";
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    const std::string path = (folder / (std::string(argv[2]) + ".png")).string();
    if (const Result<void> written = writeIndexedPng(path, icon); !written) {
      std::fprintf(stderr, "render_icons: cannot write %s: %s\n", path.c_str(),
                   written.problem().text.c_str());
      return 1;
    }
  }
  return 0;
}
