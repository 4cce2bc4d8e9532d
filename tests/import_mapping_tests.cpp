// celwheel import: colours mapped to the screen's four and frames placed in a panel.
#include <gtest/gtest.h>

#include "import_test_support.h"

namespace celwheel {
namespace {

using namespace import_tests;

// ---- the colour mapping ----

TEST(ColourMapping, TakesTheNearestScreenColourAsTheEyeSeesIt) {
  struct Case {
    Argb pixel;
    int background;
    int palette;
    std::optional<int> nearest;  // what the default mapping gives
    std::optional<int> exact;    // what --exact gives
  };
  const Case cases[] = {
      // The four colours themselves, in both palettes.
      {0xFF000000, 0, 1, 0, 0},
      {0xFF00AAAA, 0, 1, 1, 1},
      {0xFFAA00AA, 0, 1, 2, 2},
      {0xFFAAAAAA, 0, 1, 3, 3},
      {0xFF00AA00, 0, 0, 1, 1},
      {0xFFAA0000, 0, 0, 2, 2},
      {0xFFAA5500, 0, 0, 3, 3},
      {0xFF5555FF, 9, 0, 0, 0},
      // Near colours.
      {0xFF00A0A8, 0, 1, 1, std::nullopt},
      {0xFFA8A8A8, 0, 1, 3, std::nullopt},
      {0xFF30D030, 0, 0, 1, std::nullopt},
      {0xFFE02020, 0, 0, 2, std::nullopt},
      {0xFFC06010, 0, 0, 3, std::nullopt},
      {0xFF4040FF, 9, 0, 0, std::nullopt},
      // Where RGB distance goes wrong: a sky blue is nearer light grey in RGB, a light blue nearer
      // cyan; the eye puts them with cyan and magenta.
      {0xFF5AD8F2, 0, 1, 1, std::nullopt},
      {0xFF5555FF, 0, 1, 2, std::nullopt},
      // Grey ramps: dark greys go to black; light ones to light grey, or to black and brown where
      // the palette has no grey (RGB distance would send mid grey to brown).
      {0xFF202020, 0, 1, 0, std::nullopt},
      {0xFF404040, 0, 1, 0, std::nullopt},
      {0xFF808080, 0, 1, 3, std::nullopt},
      {0xFFC0C0C0, 0, 1, 3, std::nullopt},
      {0xFFFFFFFF, 0, 1, 3, std::nullopt},
      {0xFF404040, 0, 0, 0, std::nullopt},
      {0xFF808080, 0, 0, 0, std::nullopt},
      {0xFFFFFFFF, 0, 0, 3, std::nullopt},
      // Transparency: less than half opaque is the background, whatever the colour.
      {0x00FFFFFF, 0, 1, 0, 0},
      {0x7F00AAAA, 0, 1, 0, 0},
      {0x8000AAAA, 0, 1, 1, 1},
      {0x00123456, 0, 1, 0, 0},
      // A background equal to a palette colour: the lower number.
      {0xFF00AAAA, 3, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const auto screen = graphicsColours(c.background, c.palette);
    SCOPED_TRACE(colourName(rgbOf(c.pixel)) + " alpha " + std::to_string(c.pixel >> 24) +
                 ", background " + std::to_string(c.background) + ", palette " +
                 std::to_string(c.palette));
    EXPECT_EQ(screenColourOf(c.pixel, screen, false), c.nearest);
    EXPECT_EQ(screenColourOf(c.pixel, screen, true), c.exact);
  }
}

TEST(ColourMapping, DescribesWhatItMetInOneLine) {
  ColourMapper mapper(graphicsColours(0, 1), false);
  for (const Argb pixel : {0xFF000000u, 0xFF00A0A8u, 0xFF000000u, 0x00000000u, 0xFFAAAAAAu}) {
    mapper.map(pixel);
  }
  EXPECT_EQ(mapper.describe(), "#000000 -> 0, #00A0A8 ~> 1, #AAAAAA -> 3, transparent -> 0");

  ColourMapper many(graphicsColours(0, 1), false);
  for (Argb grey = 0; grey < 20; ++grey) many.map(kOpaque | grey * 0x010101);
  const std::string line = many.describe();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("and 8 more"), std::string::npos) << line;
}

// ---- placing a frame in a panel inside ----

TEST(FramePlacement, CentresPlacesCropsOrRefuses) {
  struct Case {
    int width;
    int height;
    std::optional<Point> at;
    std::optional<Point> crop;
    std::optional<Placement> placement;  // nullopt: refused
  };
  const Case cases[] = {
      {59, 59, {}, {}, Placement{{0, 0, 58, 58}, {0, 0}}},
      {1, 1, {}, {}, Placement{{0, 0, 0, 0}, {29, 29}}},
      {20, 10, {}, {}, Placement{{0, 0, 19, 9}, {19, 24}}},
      {20, 10, Point{39, 49}, {}, Placement{{0, 0, 19, 9}, {39, 49}}},
      {20, 10, Point{40, 0}, {}, std::nullopt},  // one column past the inside
      {20, 10, Point{0, 50}, {}, std::nullopt},
      {60, 10, {}, {}, std::nullopt},  // too wide and no crop
      {10, 60, {}, {}, std::nullopt},
      {100, 80, {}, Point{10, 30}, Placement{{10, 30, 68, 79}, {0, 4}}},
      {100, 80, Point{0, 9}, Point{10, 30}, Placement{{10, 30, 68, 79}, {0, 9}}},
      {100, 80, Point{1, 0}, Point{10, 30}, std::nullopt},
      {100, 80, {}, Point{99, 79}, Placement{{99, 79, 99, 79}, {29, 29}}},
      {100, 80, {}, Point{100, 0}, std::nullopt},  // the crop starts outside the frame
      {30, 30, {}, Point{10, 10}, Placement{{10, 10, 29, 29}, {19, 19}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(
        std::to_string(c.width) + "x" + std::to_string(c.height) +
        (c.at ? " at " + std::to_string(c.at->x) + "," + std::to_string(c.at->y) : "") +
        (c.crop ? " crop " + std::to_string(c.crop->x) + "," + std::to_string(c.crop->y) : ""));
    const Result<Placement> result = placeFrame(c.width, c.height, c.at, c.crop);
    ASSERT_EQ(result.ok(), c.placement.has_value()) << (result ? "" : result.problem().text);
    if (c.placement) {
      EXPECT_EQ(result->part, c.placement->part);
      EXPECT_EQ(result->offset, c.placement->offset);
    } else {
      EXPECT_FALSE(result.problem().text.empty());
    }
  }
}

}  // namespace
}  // namespace celwheel
