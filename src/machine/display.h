#pragma once
// The display: which screen mode is shown, the graphics memory and the text screen behind it, and
// the background colour and palette. Hosts render what it shows; nothing else keeps pixels.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/colours.h"
#include "machine/graphics.h"
#include "machine/graphics_memory.h"
#include "machine/text_screen.h"

namespace celwheel {

enum class ScreenMode { Text40, Text80, Graphics };

// What the display shows, one image pixel per screen pixel (640 wide in 80-column text mode).
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row
};

// Ghosts of other pictures, shown over `area` wherever it holds colour 0: the picture at `from`
// (same size) in its tint. Only the display draws them; the graphics memory never holds them.
struct Ghost {
  Point from;
  Rgb tint = 0;
  friend bool operator==(const Ghost&, const Ghost&) = default;
};

struct GhostOverlay {
  Rect area;
  std::array<std::optional<Ghost>, 2> ghosts;  // where both show a pixel, the first wins
  friend bool operator==(const GhostOverlay&, const GhostOverlay&) = default;
};

class Display {
 public:
  Display() : graphics_(memory_) {}
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Text mode of 40 or 80 columns: cleared, grey on black, cursor hidden.
  void setTextMode(int columns);
  // The 320x200 four-colour mode: cleared, background 0, palette 1, current colour 3.
  void setGraphicsMode();
  // Clears whichever screen is shown.
  void clearScreen();
  // Text at row, column (from 1) on whichever screen is shown; the text position then moves to
  // column 1 of the next row.
  void writeText(int row, int column, std::string_view text);

  void setBackground(int colour) { background_ = colour & 15; }
  void setPalette(int palette) { palette_ = palette & 1; }
  [[nodiscard]] int background() const { return background_; }
  [[nodiscard]] int palette() const { return palette_; }

  // Shown in the graphics mode until replaced or taken away (nullopt).
  void setGhosts(std::optional<GhostOverlay> ghosts) { ghosts_ = ghosts; }
  [[nodiscard]] const std::optional<GhostOverlay>& ghosts() const { return ghosts_; }
  // The colour shown for a ghost pixel of `tint` over `under`: about a third of the tint.
  [[nodiscard]] static Rgb ghostColour(Rgb under, Rgb tint);

  [[nodiscard]] ScreenMode mode() const { return mode_; }
  [[nodiscard]] Graphics& graphics() { return graphics_; }
  [[nodiscard]] const Graphics& graphics() const { return graphics_; }
  [[nodiscard]] GraphicsMemory& memory() { return memory_; }
  [[nodiscard]] const GraphicsMemory& memory() const { return memory_; }
  [[nodiscard]] TextScreen& text() { return text_; }
  [[nodiscard]] const TextScreen& text() const { return text_; }

  // Renders what is shown now. Reuses `out`'s storage.
  void render(RgbImage& out) const;
  [[nodiscard]] int renderWidth() const { return mode_ == ScreenMode::Text80 ? 640 : 320; }
  [[nodiscard]] static constexpr int renderHeight() { return 200; }

 private:
  void renderGhosts(RgbImage& out, Rgb background) const;

  GraphicsMemory memory_;
  Graphics graphics_;
  TextScreen text_;
  ScreenMode mode_ = ScreenMode::Text40;
  int background_ = 0;
  int palette_ = 1;
  int textRow_ = 1;
  std::optional<GhostOverlay> ghosts_;
};

}  // namespace celwheel
