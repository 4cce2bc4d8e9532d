/*
 * Runs drawing-command strings on an in-memory screen and compares the pixels, the current point
 * and the colour they leave. Small drawings are turned into rows of text, so an expected screen
 * can be read in the source; malformed and far-out-of-range strings are checked on the raw screen
 * bytes instead. Table rows each get a new memory and Graphics, while the carry-over test keeps
 * one pair through several strings on purpose.
 */
#include <gtest/gtest.h>

#include <string>

#include "machine/draw_string.h"

namespace celwheel {
namespace {

// The pixels of the rectangle (0,0)-(width-1,height-1), one row a line, '.' for colour 0.
std::string picture(const GraphicsMemory& memory, int width, int height) {
  std::string out;
  for (int y = 0; y < height; ++y) {
    // The pixel value is the index into the literal, so it has to stay within 0 to 3: 0 gives '.',
    // 3 gives '3'.
    for (int x = 0; x < width; ++x) out += ".123"[memory.pixel(x, y)];
    out += '\n';
  }
  return out;
}

// Even and odd rows lie in two banks of 100 rows at 80 bytes, 8000 bytes each. The bytes between
// 8000 and the end of a bank belong to no row, so a nonzero one means that something was drawn
// below the screen.
bool gapsAreZero(const GraphicsMemory& memory) {
  for (std::size_t i = 8000; i < kOddRowBase; ++i)
    if (memory.bytes()[i] != 0 || memory.bytes()[kOddRowBase + i] != 0) return false;
  return true;
}

TEST(DrawString, CommandsDrawTheirMoves) {
  struct Case {
    const char* commands;
    const char* expected;  // the 7 x 7 corner of the screen
  };
  // A move plots both of its ends. In the c1 then c2 row, r6 and d6 draw the top and right sides
  // in 1; l6 and u6 then repaint the corners (6,6), (0,6) and (0,0) in 2.
  const Case cases[] = {
      // The work screen's cursor arrow.
      {"bm1,1 d3 u3 r3 l3 f5", ".......\n.3333..\n.33....\n.3.3...\n.3..3..\n.....3.\n......3\n"},
      {"BM1,1 D3 U3 R3 L3 F5", ".......\n.3333..\n.33....\n.3.3...\n.3..3..\n.....3.\n......3\n"},
      // Blanks, commas and semicolons all separate; a missing count is 1.
      {"bm3,3;e,f;g h", ".......\n.......\n....3..\n...3.3.\n....3..\n.......\n.......\n"},
      {"c1bm0,0r6,d6;c2l6u6", "2111111\n2.....1\n2.....1\n2.....1\n2.....1\n2.....1\n2222222\n"},
      // B makes only the next move blind; M moves to an absolute point.
      {"bm0,0 b r2 r2 bm6,6 m6,4 bm 0 , 6 m0,4",
       "..333..\n.......\n.......\n.......\n3.....3\n3.....3\n3.....3\n"},
      // P fills from the current point up to the boundary colour.
      {"c1 bm0,0 r4 d4 l4 u4 bm2,2 p2,1",
       "11111..\n12221..\n12221..\n12221..\n11111..\n.......\n.......\n"},
  };
  for (const Case& c : cases) {
    GraphicsMemory memory;
    Graphics graphics(memory);
    drawString(graphics, c.commands);
    EXPECT_EQ(picture(memory, 7, 7), c.expected) << "\"" << c.commands << "\"";
  }
}

TEST(DrawString, ColourAndPointCarryToTheNextString) {
  GraphicsMemory memory;
  Graphics graphics(memory);
  drawString(graphics, "bm0,0 c1 r2");
  drawString(graphics, "r2");           // continues from (2,0) in colour 1
  drawString(graphics, "bm0,2 r4 c2");  // colour 1 still; C alone draws nothing
  drawString(graphics, "bm0,4 r4");
  EXPECT_EQ(picture(memory, 5, 5), "11111\n.....\n11111\n.....\n22222\n");
  EXPECT_EQ(graphics.currentPoint(), (Point{4, 4}));
  EXPECT_EQ(graphics.currentColour(), 2);
}

TEST(DrawString, StartsFromTheGraphicsModeCentreInColourThree) {
  GraphicsMemory memory;
  Graphics graphics(memory);
  graphics.resetDrawingState();
  // One step to the right lights its start as well as its end, hence the two pixels below.
  drawString(graphics, "r1");
  EXPECT_EQ(memory.pixel(160, 100), 3);
  EXPECT_EQ(memory.pixel(161, 100), 3);
}

TEST(DrawString, MalformedStringsDrawNothingOutOfBounds) {
  struct Case {
    const char* commands;
    bool drawsNothing;
  };
  // Rows marked false still have a visible part that must be drawn, such as the corner pixel
  // (319,199) where the huge F move begins.
  const Case cases[] = {
      {"", true},
      {"m", true},
      {"m5", true},
      {"m,5", true},
      {"c", true},
      {"p1", true},
      {"b", true},
      {"xyz 12 34 ,;", true},
      {"\xff\x80\x01", true},
      {"bm0,0 c", true},
      {"bm319,199 f99999999999999999999", false},
      {"bm-40000,-40000 m40000,40000", false},
      {"bm10,10 r-5 u-5", false},
      {"bm0,0 r32767 r32767 r32767 d32767 d32767", false},
      {"bm5,5 p", true},
      {"bm5,5 p2,", true},
  };
  for (const Case& c : cases) {
    GraphicsMemory memory;
    Graphics graphics(memory);
    drawString(graphics, c.commands);
    const ImageBytes& bytes = memory.bytes();
    const bool blank = std::all_of(bytes.begin(), bytes.end(), [](auto b) { return b == 0; });
    EXPECT_EQ(blank, c.drawsNothing) << "\"" << c.commands << "\"";
    EXPECT_TRUE(gapsAreZero(memory)) << "\"" << c.commands << "\"";
    // Three moves of 32767 add up to 98301, so the point has to be held in range across moves and
    // not just within one count.
    EXPECT_LE(std::abs(graphics.currentPoint().x), 32767) << "\"" << c.commands << "\"";
    EXPECT_LE(std::abs(graphics.currentPoint().y), 32767) << "\"" << c.commands << "\"";
  }
}

TEST(DrawString, NegativeCountsMoveTheOtherWay) {
  GraphicsMemory memory;
  Graphics graphics(memory);
  // From (3,0) a left move of -2 runs right to (5,0); from (0,2) an up move of -2 runs down to
  // (0,4).
  drawString(graphics, "bm3,0 l-2 bm0,2 u-2");
  EXPECT_EQ(picture(memory, 6, 5), "...333\n......\n3.....\n3.....\n3.....\n");
}

}  // namespace
}  // namespace celwheel
