/*
 * Checks the text writer, which puts 8 by 8 glyphs into graphics memory, and the box characters of
 * its font. The writer tests each write into their own memory and read pixels or bytes back,
 * including those that must stay as they were. The font test reads the glyphs directly: it turns
 * their edges into bit masks, counts the strokes in them and compares the corners with the
 * straight pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/font.h"
#include "machine/graphics_text.h"

namespace celwheel {
namespace {

constexpr char kFullBlock = '\xDB';

TEST(GraphicsText, RowAndColumnPlaceTheEightByEightCell) {
  struct Case {
    int row, column;
    int left, top;
  };
  // Rows and columns count from 1, so row 12, column 10 starts at x = 9 * 8 = 72 and y = 11 * 8 =
  // 88. The last case is the bottom right cell, ending at (319,199).
  const Case cases[] = {{1, 1, 0, 0}, {2, 3, 16, 8}, {12, 10, 72, 88}, {25, 40, 312, 192}};
  for (const Case& c : cases) {
    GraphicsMemory memory;
    writeGraphicsText(memory, c.row, c.column, std::string(1, kFullBlock));
    int lit = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool inside = x >= c.left && x < c.left + 8 && y >= c.top && y < c.top + 8;
        ASSERT_EQ(memory.pixel(x, y), inside ? 3 : 0)
            << "row " << c.row << " column " << c.column << " pixel (" << x << "," << y << ")";
        lit += inside ? 1 : 0;
      }
    }
    // This counts the pixels expected to be lit, so 64 shows that the whole cell lay on the screen
    // and was compared.
    EXPECT_EQ(lit, 64);
  }
}

TEST(GraphicsText, OverwritesEachCellWholeAndAdvancesByColumn) {
  GraphicsMemory memory;
  // A background of colour 1 tells a blank that is written as 0 from one that is skipped.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) memory.setPixel(x, y, 1);
  writeGraphicsText(memory, 1, 2, std::string("A ") + kFullBlock);
  const Glyph& a = kFontCp437['A'];
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Bit 7 is the leftmost pixel, so x = 0 shifts by 7.
      EXPECT_EQ(memory.pixel(8 + x, y), ((a[y] >> (7 - x)) & 1) != 0 ? 3 : 0) << x << "," << y;
      EXPECT_EQ(memory.pixel(16 + x, y), 0) << "blank cell " << x << "," << y;
      EXPECT_EQ(memory.pixel(24 + x, y), 3) << "block cell " << x << "," << y;
    }
  }
  EXPECT_EQ(memory.pixel(7, 0), 1);  // the cells either side are untouched
  EXPECT_EQ(memory.pixel(8, 8), 1);
}

TEST(GraphicsText, CellsOffTheGridWriteNothing) {
  GraphicsMemory memory;
  writeGraphicsText(memory, 0, 1, std::string(3, kFullBlock));
  writeGraphicsText(memory, 26, 1, std::string(3, kFullBlock));
  writeGraphicsText(memory, 1, 41, std::string(3, kFullBlock));
  // Three characters from column -5 end at -3, so none of them reaches column 1.
  writeGraphicsText(memory, 1, -5, std::string(3, kFullBlock));
  for (const std::uint8_t b : memory.bytes()) ASSERT_EQ(b, 0);
}

// The pixels along one edge of a glyph as a bit mask: rows for the side edges, columns (bit 7 the
// leftmost) for the top and bottom.
enum class Edge { Left, Right, Top, Bottom };

unsigned edgeBits(const Glyph& g, Edge edge) {
  if (edge == Edge::Top) return g[0];
  if (edge == Edge::Bottom) return g[7];
  const int shift = edge == Edge::Left ? 7 : 0;
  unsigned bits = 0;
  // Bit i stands for row i, so the top row is bit 0.
  for (std::size_t i = 0; i < 8; ++i) bits |= ((static_cast<unsigned>(g[i]) >> shift) & 1u) << i;
  return bits;
}

// Counts the set bits whose lower neighbour is clear: 01100110 has such bits at 1 and 5, which
// makes 2 runs. Bit 0 has no lower neighbour and is tested first to avoid a negative shift.
int runsOf(unsigned bits) {
  int runs = 0;
  for (int i = 0; i < 8; ++i)
    if (((bits >> i) & 1u) != 0 && (i == 0 || ((bits >> (i - 1)) & 1u) == 0)) ++runs;
  return runs;
}

TEST(GraphicsFont, TitleBoxCharactersAreDoubleLines) {
  const Glyph& horizontal = kFontCp437[205];
  const Glyph& vertical = kFontCp437[186];
  // 205 is two full-width strokes; 186 is two strokes down every row.
  int fullRows = 0;
  for (const std::uint8_t row : horizontal) {
    EXPECT_TRUE(row == 0 || row == 0xFF) << "205 row " << int{row};
    fullRows += row == 0xFF ? 1 : 0;
  }
  EXPECT_EQ(runsOf(edgeBits(horizontal, Edge::Left)), 2);
  // Two full rows that also form two runs must be apart, each one pixel high.
  EXPECT_EQ(fullRows, 2);
  for (const std::uint8_t row : vertical) EXPECT_EQ(runsOf(row), 2) << "186 row " << int{row};
  // Equal first and last rows let stacked pieces join without a step.
  EXPECT_EQ(vertical[0], vertical[7]);

  // Each corner meets the straight pieces on exactly its two open sides, so the box joins up.
  const unsigned strokeRows = edgeBits(horizontal, Edge::Left);
  const unsigned strokeColumns = vertical[0];
  struct Case {
    int code;
    bool left, right, top, bottom;
  };
  const Case cases[] = {
      {201, false, true, false, true}, {187, true, false, false, true},
      {200, false, true, true, false}, {188, true, false, true, false},
      {205, true, true, false, false}, {186, false, false, true, true},
  };
  for (const Case& c : cases) {
    const Glyph& g = kFontCp437[static_cast<std::size_t>(c.code)];
    EXPECT_EQ(edgeBits(g, Edge::Left), c.left ? strokeRows : 0u) << c.code << " left";
    EXPECT_EQ(edgeBits(g, Edge::Right), c.right ? strokeRows : 0u) << c.code << " right";
    EXPECT_EQ(edgeBits(g, Edge::Top), c.top ? strokeColumns : 0u) << c.code << " top";
    EXPECT_EQ(edgeBits(g, Edge::Bottom), c.bottom ? strokeColumns : 0u) << c.code << " bottom";
  }
}

}  // namespace
}  // namespace celwheel
