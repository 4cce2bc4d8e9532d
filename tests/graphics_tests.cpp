#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "machine/graphics.h"

namespace celwheel {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of `colour` on the screen.
Pixels pixelsOf(const GraphicsMemory& memory, int colour) {
  Pixels found;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (memory.pixel(x, y) == colour) found.insert({x, y});
  return found;
}

bool gapsAreZero(const GraphicsMemory& memory) {
  for (std::size_t i = 8000; i < kOddRowBase; ++i)
    if (memory.bytes()[i] != 0 || memory.bytes()[kOddRowBase + i] != 0) return false;
  return true;
}

struct Screen : ::testing::Test {
  GraphicsMemory memory;
  Graphics graphics{memory};
};

TEST(GraphicsMemoryLayout, PixelLandsInItsInterleavedByteAndBits) {
  struct Case {
    int x, y, colour;
    std::size_t byte;
    std::uint8_t value;
  };
  const Case cases[] = {
      {0, 0, 3, 0, 0xC0},         {3, 0, 1, 0, 0x01},    {5, 2, 2, 81, 0x20},
      {0, 1, 2, 8192, 0x80},      {6, 3, 3, 8273, 0x0C}, {319, 198, 1, 7999, 0x01},
      {319, 199, 3, 16191, 0x03},
  };
  for (const Case& c : cases) {
    GraphicsMemory memory;
    memory.setPixel(c.x, c.y, c.colour);
    EXPECT_EQ(memory.bytes()[c.byte], c.value) << "pixel (" << c.x << "," << c.y << ")";
    EXPECT_EQ(memory.pixel(c.x, c.y), c.colour) << "pixel (" << c.x << "," << c.y << ")";
  }
}

TEST_F(Screen, OffScreenPixelsAreDropped) {
  for (const auto& [x, y] : {std::pair{-1, 0}, {320, 0}, {0, -1}, {0, 200}, {INT_MAX, INT_MIN}})
    graphics.setPixel({x, y}, 3);
  EXPECT_TRUE(pixelsOf(memory, 0).size() == 64000u);
  EXPECT_TRUE(gapsAreZero(memory));
}

TEST_F(Screen, ExclusiveOrPutTwiceRestoresTheScreen) {
  for (int i = 0; i < 40; ++i) graphics.line({i * 7, 0}, {319 - i, 199}, i % 4);
  const ImageBytes before = memory.bytes();
  Block block(16, 16);
  ASSERT_TRUE(graphics.capture({100, 50, 115, 65}, block));
  graphics.put({10, 10}, block, PutAction::ExclusiveOr);
  EXPECT_NE(memory.bytes(), before);
  graphics.put({10, 10}, block, PutAction::ExclusiveOr);
  EXPECT_EQ(memory.bytes(), before);
  // Half off the screen: the part on screen is restored and nothing lands in the gaps.
  graphics.put({312, 195}, block, PutAction::ExclusiveOr);
  graphics.put({312, 195}, block, PutAction::ExclusiveOr);
  EXPECT_EQ(memory.bytes(), before);
}

TEST_F(Screen, OperationsSetTheCurrentColourAndPoint) {
  graphics.line({1, 1}, {5, 3}, 1);
  EXPECT_EQ(graphics.currentColour(), 1);
  EXPECT_EQ(graphics.currentPoint(), (Point{5, 3}));
  graphics.box({10, 10}, {20, 15});
  EXPECT_EQ(graphics.currentColour(), 3);
  EXPECT_EQ(graphics.currentPoint(), (Point{20, 15}));
  graphics.setPixel({7, 8}, 2);
  EXPECT_EQ(graphics.currentColour(), 2);
  EXPECT_EQ(graphics.currentPoint(), (Point{7, 8}));
  graphics.circle({50, 50}, 5);
  EXPECT_EQ(graphics.currentColour(), 3);
  // Framed boxes and fills leave both alone.
  graphics.setCurrentColour(1);
  graphics.framedBox({60, 60, 70, 70}, 2, 2);
  graphics.paint({65, 65}, 0, 2);
  EXPECT_EQ(graphics.currentColour(), 1);
}

TEST(GraphicsLine, LightsTheSamePixelsEitherWay) {
  struct Case {
    Point a, b;
    Pixels expected;
  };
  const Case cases[] = {
      {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {{2, 5}, {2, 2}, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {{4, 4}, {4, 4}, {{4, 4}}},
      // Steep lines step their x at the end of each run counted from the top end.
      {{0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {{2, 0}, {0, 4}, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}}},
      // Flat lines the same from the left end.
      {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
  };
  for (const Case& c : cases) {
    for (const auto& [from, to] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
      GraphicsMemory memory;
      Graphics graphics(memory);
      graphics.line(from, to, 2);
      EXPECT_EQ(pixelsOf(memory, 2), c.expected)
          << "line (" << from.x << "," << from.y << ")-(" << to.x << "," << to.y << ")";
    }
  }
}

TEST(GraphicsLine, StyleRunsFromBitFifteenAtTheEndWithTheSmallerX) {
  struct Case {
    Point a, b;
    std::uint16_t style;
    Pixels expected;
  };
  const Case cases[] = {
      {{0, 0}, {7, 0}, 0x7777, {{1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 0}, {7, 0}}},
      {{7, 0}, {0, 0}, 0x7777, {{1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 0}, {7, 0}}},
      // The mask repeats every 16 pixels.
      {{0, 0}, {32, 0}, 0x8000, {{0, 0}, {16, 0}, {32, 0}}},
      // A steep line rising to the right starts its style at the bottom, its smaller-x end.
      {{1, 0}, {0, 3}, 0x8000, {{0, 3}}},
      {{0, 0}, {1, 3}, 0x8000, {{0, 0}}},
      {{3, 3}, {3, 0}, 0x0000, {}},
  };
  for (const Case& c : cases) {
    GraphicsMemory memory;
    Graphics graphics(memory);
    graphics.line(c.a, c.b, 1, c.style);
    EXPECT_EQ(pixelsOf(memory, 1), c.expected)
        << "line (" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ") style "
        << std::hex << c.style;
  }
}

TEST_F(Screen, LinesFarOffScreenDrawOnlyTheirVisiblePart) {
  graphics.line({INT_MIN, 0}, {INT_MAX, 0}, 1);
  graphics.line({-500, -500}, {700, 700}, 2);
  EXPECT_EQ(memory.pixel(0, 0), 2);
  EXPECT_EQ(memory.pixel(319, 0), 1);
  EXPECT_EQ(memory.pixel(199, 199), 2);
  EXPECT_TRUE(gapsAreZero(memory));
}

TEST_F(Screen, BoxIsTheOutlineWithItsCorners) {
  graphics.box({12, 14}, {10, 10}, 1);
  const Pixels expected = {{10, 10}, {11, 10}, {12, 10}, {10, 11}, {12, 11}, {10, 12},
                           {12, 12}, {10, 13}, {12, 13}, {10, 14}, {11, 14}, {12, 14}};
  EXPECT_EQ(pixelsOf(memory, 1), expected);
}

TEST(GraphicsFramedBox, FillsInsideAndBordersOnePixelOutside) {
  struct Case {
    const char* name;
    std::optional<int> fill, border;
    int inside, edge, outside;  // colours at (10,10), (9,10) and (8,10)
  };
  const Case cases[] = {
      {"fill and border", 1, 2, 1, 2, 3},
      {"fill only", 1, std::nullopt, 1, 3, 3},
      {"border only", std::nullopt, 2, 3, 2, 3},
      {"fill 0 clears", 0, 3, 0, 3, 3},
  };
  for (const Case& c : cases) {
    GraphicsMemory memory;
    Graphics graphics(memory);
    for (int y = 0; y < 40; ++y) graphics.line({0, y}, {40, y}, 3);
    graphics.framedBox({10, 10, 20, 15}, c.fill, c.border);
    EXPECT_EQ(memory.pixel(10, 10), c.inside) << c.name;
    EXPECT_EQ(memory.pixel(20, 15), c.inside) << c.name;
    EXPECT_EQ(memory.pixel(9, 10), c.edge) << c.name;
    EXPECT_EQ(memory.pixel(21, 16), c.edge) << c.name;
    EXPECT_EQ(memory.pixel(15, 9), c.edge) << c.name;
    EXPECT_EQ(memory.pixel(8, 10), c.outside) << c.name;
    EXPECT_EQ(memory.pixel(22, 17), c.outside) << c.name;
  }
}

TEST_F(Screen, CircleIsAnEllipseFlattenedBy213Over256) {
  struct Case {
    Point centre;
    int radius;
    int halfWidth, halfHeight;
  };
  const Case cases[] = {
      {{170, 10}, 7, 7, 6}, {{160, 100}, 100, 100, 83}, {{50, 50}, 1, 1, 1}, {{50, 50}, 0, 0, 0}};
  for (const Case& c : cases) {
    graphics.clear();
    graphics.circle(c.centre, c.radius, 1);
    const Pixels lit = pixelsOf(memory, 1);
    ASSERT_FALSE(lit.empty()) << "radius " << c.radius;
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (const auto& [x, y] : lit) {
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    EXPECT_EQ(left, c.centre.x - c.halfWidth) << "radius " << c.radius;
    EXPECT_EQ(right, c.centre.x + c.halfWidth) << "radius " << c.radius;
    EXPECT_EQ(top, c.centre.y - c.halfHeight) << "radius " << c.radius;
    EXPECT_EQ(bottom, c.centre.y + c.halfHeight) << "radius " << c.radius;
    if (c.radius > 1) {
      EXPECT_EQ(memory.pixel(c.centre.x, c.centre.y), 0) << "radius " << c.radius;
    }
  }
  // The outline is closed: a fill from the centre stays inside.
  graphics.clear();
  graphics.circle({160, 100}, 40, 1);
  graphics.paint({160, 100}, 2, 1);
  EXPECT_EQ(memory.pixel(160, 100), 2);
  EXPECT_EQ(memory.pixel(0, 0), 0);
}

TEST_F(Screen, PaintStopsOnlyAtTheBoundaryColour) {
  graphics.box({10, 10}, {30, 30}, 1);
  graphics.line({12, 20}, {28, 20}, 2);  // another colour inside is painted over
  graphics.setPixel({20, 25}, 3);
  graphics.paint({15, 15}, 3, 1);
  for (int y = 11; y <= 29; ++y)
    for (int x = 11; x <= 29; ++x) ASSERT_EQ(memory.pixel(x, y), 3) << x << "," << y;
  EXPECT_EQ(memory.pixel(10, 10), 1);
  EXPECT_EQ(memory.pixel(9, 9), 0);
  EXPECT_EQ(memory.pixel(31, 20), 0);
}

TEST_F(Screen, PaintDoesNotLeakThroughADiagonalOutline) {
  // The icon triangle: a 45-degree side closes the shape for a four-way fill.
  graphics.line({103, 3}, {103, 17}, 3);
  graphics.line({103, 17}, {117, 17}, 3);
  graphics.line({117, 17}, {103, 3}, 3);
  graphics.paint({104, 5}, 3, 3);
  EXPECT_EQ(memory.pixel(110, 15), 3);
  EXPECT_EQ(memory.pixel(112, 6), 0);
  EXPECT_EQ(pixelsOf(memory, 3).size(), 120u);  // 15 + 14 + ... + 1
}

TEST_F(Screen, PaintEdgeCases) {
  // A boundary pixel or an off-screen start paints nothing.
  graphics.setPixel({5, 5}, 1);
  graphics.paint({5, 5}, 2, 1);
  graphics.paint({-1, 5}, 2, 1);
  graphics.paint({5, 200}, 2, 1);
  EXPECT_TRUE(pixelsOf(memory, 2).empty());
  // An open screen fills up to its edges and no further.
  graphics.paint({100, 100}, 2, 1);
  EXPECT_EQ(pixelsOf(memory, 2).size(), 63999u);
  EXPECT_TRUE(gapsAreZero(memory));
}

TEST_F(Screen, PaintThroughAComb) {
  // Teeth of boundary colour every other column, open at alternate ends: the fill has to snake
  // through every gap, the worst shape for a span fill.
  for (int x = 1; x < kScreenWidth; x += 2) {
    if ((x / 2) % 2 == 0)
      graphics.line({x, 0}, {x, kScreenHeight - 2}, 1);
    else
      graphics.line({x, 1}, {x, kScreenHeight - 1}, 1);
  }
  graphics.paint({0, 0}, 2, 1);
  EXPECT_EQ(pixelsOf(memory, 2).size() + pixelsOf(memory, 1).size(), 64000u);
}

TEST_F(Screen, PaintFollowsAOnePixelSpiralOverTheWholeScreen) {
  // Rings two pixels apart with one-pixel walls between them; each ring is closed just below its
  // top-left corner and opens into the next ring there, so the corridor is one long path. A fill
  // that recursed per pixel would overflow its stack here.
  memory.fill(0x55);
  int carved = 0;
  const auto carve = [&](int x, int y) {
    if (memory.pixel(x, y) != 0) ++carved;
    memory.setPixel(x, y, 0);
  };
  for (int left = 0, top = 0, right = kScreenWidth - 1, bottom = kScreenHeight - 1;
       left + 2 < right && top + 2 < bottom; left += 2, top += 2, right -= 2, bottom -= 2) {
    for (int x = left; x <= right; ++x) carve(x, top), carve(x, bottom);
    for (int y = top + 2; y <= bottom; ++y) carve(left, y), carve(right, y);
    carve(right, top + 1);
    carve(left + 1, top + 2);  // the way into the next ring
  }
  graphics.paint({0, 0}, 2, 1);
  EXPECT_EQ(pixelsOf(memory, 0).size(), 0u) << "every pixel of the corridor is reached";
  EXPECT_EQ(pixelsOf(memory, 2).size(), static_cast<std::size_t>(carved));
}

TEST_F(Screen, ClearZeroesEveryByte) {
  memory.fill(0xFF);
  graphics.clear();
  for (const std::uint8_t b : memory.bytes()) ASSERT_EQ(b, 0);
}

}  // namespace
}  // namespace celwheel
