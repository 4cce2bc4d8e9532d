/*
 * Keeps the screen as one fixed grid of cells: writing stores each character with the current
 * attribute, and reading splits that attribute back into colours. Each access to a single cell is
 * first checked against the width in use.
 */
#include "machine/text_screen.h"

namespace celwheel {

namespace {
std::size_t cellIndex(int row, int column) {
  // Rows lie 80 cells apart even at 40 columns, so row 2, column 1 is cell 80.
  return static_cast<std::size_t>(row - 1) * kMaxTextColumns + static_cast<std::size_t>(column - 1);
}
bool inside(int row, int column, int columns) {
  return row >= 1 && row <= kTextRows && column >= 1 && column <= columns;
}
}  // namespace

void TextScreen::reset(int columns) {
  columns_ = columns == 80 ? 80 : 40;
  attribute_ = 0x07;
  cursorVisible_ = false;
  // Comes after the attribute is set, because the blanks take it.
  clear();
}

void TextScreen::clear() {
  cells_.fill(Cell{' ', attribute_});
}

void TextScreen::write(int row, int column, std::string_view text) {
  for (const char c : text) {
    if (inside(row, column, columns_)) {
      cells_[cellIndex(row, column)] = Cell{static_cast<std::uint8_t>(c), attribute_};
    }
    // Moves on past dropped characters too: "abc" written at column 0 shows "bc" from column 1.
    ++column;
  }
}

void TextScreen::setColours(int foreground, int background) {
  attribute_ = static_cast<std::uint8_t>(((background & 7) << 4) | (foreground & 15));
}

const TextScreen::Cell& TextScreen::cell(int row, int column) const {
  static const Cell blank{};
  if (!inside(row, column, columns_)) return blank;
  return cells_[cellIndex(row, column)];
}

std::uint8_t TextScreen::character(int row, int column) const {
  return cell(row, column).character;
}
int TextScreen::foreground(int row, int column) const {
  return cell(row, column).attribute & 15;
}
int TextScreen::background(int row, int column) const {
  return (cell(row, column).attribute >> 4) & 7;
}

}  // namespace celwheel
