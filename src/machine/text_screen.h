#pragma once
// The 25-row colour text screen, 40 or 80 columns: a character and an attribute per cell.
#include <array>
#include <cstdint>
#include <string_view>

namespace celwheel {

inline constexpr int kTextRows = 25;
inline constexpr int kMaxTextColumns = 80;

class TextScreen {
 public:
  void reset(int columns);  // blank screen of that width, grey on black, cursor hidden
  void clear();
  // Writes code page 437 characters at row, column (both from 1) in the current colours; text past
  // the right edge is dropped.
  void write(int row, int column, std::string_view text);
  void setColours(int foreground, int background);

  [[nodiscard]] int columns() const { return columns_; }
  [[nodiscard]] std::uint8_t character(int row, int column) const;
  [[nodiscard]] int foreground(int row, int column) const;
  [[nodiscard]] int background(int row, int column) const;
  [[nodiscard]] bool cursorVisible() const { return cursorVisible_; }
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }

 private:
  struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
  };
  [[nodiscard]] const Cell& cell(int row, int column) const;

  int columns_ = 40;
  std::uint8_t attribute_ = 0x07;
  bool cursorVisible_ = false;
  std::array<Cell, static_cast<std::size_t>(kTextRows* kMaxTextColumns)> cells_{};
};

}  // namespace celwheel
