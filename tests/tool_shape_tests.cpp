// The shape tools of tool mode through the scripted host: what each commits is what the
// platform's primitive draws for the same points, clipped to the inside of the edit cell, and no
// preview is ever left behind.
#include <gtest/gtest.h>

#include "tools_test_support.h"

namespace celwheel {
namespace {

using namespace tools_tests;

TEST(ShapeTools, CommitWhatThePrimitiveDrawsClippedToTheCell) {
  const Point a{150, 90};
  const ShapeCase cases[] = {
      {"line, flat right",
       testing::kLineSlot,
       {a, {185, 97}},
       [](Graphics& g) {
         g.line({150, 90}, {185, 97});
       }},
      {"line, steep down",
       testing::kLineSlot,
       {a, {157, 125}},
       [](Graphics& g) {
         g.line({150, 90}, {157, 125});
       }},
      {"line, steep up left",
       testing::kLineSlot,
       {a, {143, 72}},
       [](Graphics& g) {
         g.line({150, 90}, {143, 72});
       }},
      {"line, one point twice",
       testing::kLineSlot,
       {a, a},
       [](Graphics& g) {
         g.setPixel({150, 90});
       }},
      {"dashed line",
       testing::kDashedLineSlot,
       {{131, 71}, {189, 129}},
       [](Graphics& g) {
         g.line({131, 71}, {189, 129}, std::nullopt, kDashStyle);
       }},
      {"box, corners down right",
       testing::kBoxSlot,
       {a, {170, 120}},
       [](Graphics& g) {
         g.box({150, 90}, {170, 120});
       }},
      {"box, corners up left",
       testing::kBoxSlot,
       {{170, 120}, a},
       [](Graphics& g) {
         g.box({150, 90}, {170, 120});
       }},
      {"box, corners down left",
       testing::kBoxSlot,
       {{170, 90}, {150, 120}},
       [](Graphics& g) {
         g.box({150, 90}, {170, 120});
       }},
      {"box on the cell's edges",
       testing::kBoxSlot,
       {{189, 71}, {131, 129}},
       [](Graphics& g) {
         g.box({131, 71}, {189, 129});
       }},
      {"circle",
       testing::kCircleSlot,
       {kCentre, {170, 100}},
       [](Graphics& g) {
         g.circle({160, 100}, 10);
       }},
      {"circle past the cell's edge",
       testing::kCircleSlot,
       {{135, 75}, {185, 125}},
       [](Graphics& g) {
         g.circle({135, 75}, radiusThrough({135, 75}, {185, 125}));
       }},
      {"triangle",
       testing::kTriangleSlot,
       {{140, 80}, {185, 95}, {150, 127}},
       [](Graphics& g) {
         g.line({140, 80}, {185, 95});
         g.line({185, 95}, {150, 127});
         g.line({150, 127}, {140, 80});
       }},
  };
  for (const ShapeCase& c : cases) {
    ToolKeys keys;
    keys.choose(c.slot);
    for (const Point p : c.points) keys.fix(p);
    const auto run = runTools(keys.text());
    const GraphicsMemory expected = drawnInCell(cleanWorkScreen(), c.expected);
    const GraphicsMemory got = pictureOf(*run);
    EXPECT_EQ(got.bytes(), expected.bytes()) << c.name << "\n"
                                             << describeDifferences(expected, got);
    EXPECT_FALSE(changed(cleanWorkScreen(), got).empty()) << c.name;
  }
}

TEST(ShapeTools, CommitInDrawColorOverThePicture) {
  // A line in colour 1 across a box in colour 2: the crossing takes the later colour.
  ToolKeys keys;
  keys.colour(2).choose(testing::kBoxSlot).fix({140, 80}).fix({180, 120});
  keys.colour(1).choose(testing::kLineSlot).fix({135, 100}).fix({185, 100});
  const auto run = runTools(keys.text());
  const GraphicsMemory expected = drawnInCell(cleanWorkScreen(), [](Graphics& g) {
    g.box({140, 80}, {180, 120}, 2);
    g.line({135, 100}, {185, 100}, 1);
  });
  const GraphicsMemory got = pictureOf(*run);
  EXPECT_EQ(got.bytes(), expected.bytes()) << describeDifferences(expected, got);
}

// Lines to the eight octants around a point: both ends lit, one pixel per step along the major
// axis, each within half a pixel of the true line.
TEST(ShapeTools, LinesInEveryOctantFollowTheTrueLine) {
  const Point from{160, 100};
  const Point ends[] = {{185, 110}, {170, 125}, {150, 125}, {135, 110},
                        {135, 90},  {150, 75},  {170, 75},  {185, 90}};
  for (const Point to : ends) {
    const auto run = runTools(ToolKeys().choose(testing::kLineSlot).fix(from).fix(to).text());
    const auto lit = changed(cleanWorkScreen(), pictureOf(*run));
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const std::string where = std::to_string(to.x) + "," + std::to_string(to.y);
    EXPECT_EQ(lit.size(), static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy)) + 1))
        << where;
    EXPECT_TRUE(lit.contains({from.x, from.y}) && lit.contains({to.x, to.y})) << where;
    const double length = std::hypot(dx, dy);
    for (const auto& [x, y] : lit) {
      // Distance along the minor axis, which a digital line keeps within half a pixel.
      const double offAxis = std::abs((x - from.x) * dy - (y - from.y) * dx) / length;
      const double perMinor = length / std::max(std::abs(dx), std::abs(dy));
      EXPECT_LE(offAxis * perMinor, 0.5 + 1e-9) << where << " pixel " << x << "," << y;
    }
  }
}

// Circles with the rim point in each octant: the rim point is on the circle, every lit pixel lies
// near the flattened ellipse, and the outline is symmetric about its centre.
TEST(ShapeTools, CirclesThroughARimPointInEveryOctant) {
  const Point rims[] = {{178, 104}, {166, 116}, {154, 116}, {142, 104},
                        {142, 96},  {154, 84},  {166, 84},  {178, 96}};
  for (const Point rim : rims) {
    const auto run = runTools(ToolKeys().choose(testing::kCircleSlot).fix(kCentre).fix(rim).text());
    const auto lit = changed(cleanWorkScreen(), pictureOf(*run));
    const std::string where = std::to_string(rim.x) + "," + std::to_string(rim.y);
    ASSERT_FALSE(lit.empty()) << where;
    bool rimNear = false;
    for (int oy = -1; oy <= 1; ++oy)
      for (int ox = -1; ox <= 1; ++ox) rimNear = rimNear || lit.contains({rim.x + ox, rim.y + oy});
    EXPECT_TRUE(rimNear) << where;
    const int rx = radiusThrough(kCentre, rim);
    const double ry = rx * 213.0 / 256.0;
    for (const auto& [x, y] : lit) {
      const double u = (x - kCentre.x) / static_cast<double>(rx);
      const double v = (y - kCentre.y) / ry;
      EXPECT_NEAR(std::sqrt(u * u + v * v), 1.0, 1.0 / ry) << where << " pixel " << x << "," << y;
      EXPECT_TRUE(lit.contains({2 * kCentre.x - x, y}) && lit.contains({x, 2 * kCentre.y - y}))
          << where << " pixel " << x << "," << y;
    }
  }
}

// A filled triangle is its outline and every pixel whose centre lies inside it.
TEST(ShapeTools, FilledTrianglesAreTheOutlineAndTheirInside) {
  const std::vector<std::vector<Point>> triangles = {
      {{140, 80}, {185, 95}, {150, 127}},
      {{131, 71}, {189, 71}, {131, 129}},  // on the cell's edges
      {{135, 75}, {187, 127}, {160, 80}},  // long and thin
      {{150, 90}, {151, 120}, {150, 90}},  // two corners on one point
  };
  for (const auto& t : triangles) {
    ToolKeys keys;
    keys.choose(testing::kFilledTriangleSlot);
    for (const Point p : t) keys.fix(p);
    const auto run = runTools(keys.text());
    GraphicsMemory expected = drawnInCell(cleanWorkScreen(), [&](Graphics& g) {
      g.line(t[0], t[1]);
      g.line(t[1], t[2]);
      g.line(t[2], t[0]);
    });
    const auto side = [](Point p, Point q, double x, double y) {
      return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    for (int y = kEditCellInside.y1; y <= kEditCellInside.y2; ++y) {
      for (int x = kEditCellInside.x1; x <= kEditCellInside.x2; ++x) {
        const double s1 = side(t[0], t[1], x, y);
        const double s2 = side(t[1], t[2], x, y);
        const double s3 = side(t[2], t[0], x, y);
        if ((s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0))
          expected.setPixel(x, y, 3);
      }
    }
    const GraphicsMemory got = pictureOf(*run);
    EXPECT_EQ(got.bytes(), expected.bytes()) << t[0].x << "," << t[0].y << " " << t[1].x << ","
                                             << t[1].y << " " << t[2].x << "," << t[2].y << "\n"
                                             << describeDifferences(expected, got);
  }
}

// The preview shows while points are fixed, and Esc, the toolbar or a commit leave nothing of it.
TEST(ShapeTools, PreviewsLeaveNothingBehind) {
  struct Case {
    int slot;
    int points;
  };
  const Case cases[] = {{testing::kLineSlot, 2},     {testing::kDashedLineSlot, 2},
                        {testing::kBoxSlot, 2},      {testing::kCircleSlot, 2},
                        {testing::kTriangleSlot, 3}, {testing::kFilledTriangleSlot, 3}};
  for (const Case& c : cases) {
    ToolKeys base;
    base.choose(c.slot);
    ToolKeys open = base;
    open.fix({140, 80});
    if (c.points == 3) open.fix({180, 90});
    open.moveTo({150, 120});
    const auto shown = runTools(open.text());
    EXPECT_GT(changed(cleanWorkScreen(), pictureOf(*shown)).size(), 10u)
        << "slot " << c.slot << ": the preview shows";
    // Walking about with the preview on, then Esc, the toolbar closed at once, or the pencil.
    for (const char* leave : {"<Esc>", "<F1> <Esc>", "pencil"}) {
      ToolKeys keys = open;
      keys.moveTo({189, 129}).moveTo({131, 71}).moveTo({170, 100});
      if (leave == std::string("pencil")) {
        keys.choose(testing::kPencilSlot);
      } else {
        keys.keys(leave);
      }
      const auto run = runTools(keys.text());
      const GraphicsMemory got = pictureOf(*run);
      EXPECT_EQ(got.bytes(), cleanWorkScreen().bytes())
          << "slot " << c.slot << " then " << leave << "\n"
          << describeDifferences(cleanWorkScreen(), got);
    }
  }
}

// Enter fixes a point wherever 5 does: a circle, a fill and a region copy made with Enter are the
// ones made with 5.
TEST(ShapeTools, EnterActsAsFive) {
  const auto withKey = [](const char* accept) {
    ToolKeys keys;
    keys.choose(testing::kCircleSlot)
        .moveTo({160, 100})
        .keys(accept)
        .moveTo({170, 104})
        .keys(accept);
    keys.choose(testing::kFillSlot).moveTo({160, 100}).keys(accept);
    keys.choose(testing::kCopySlot).moveTo({150, 90}).keys(accept).moveTo({170, 110}).keys(accept);
    keys.moveTo({135, 75}).keys(accept);
    return runTools(keys.text());
  };
  const auto five = withKey("5");
  const auto enter = withKey("<Enter>");
  EXPECT_NE(pictureOf(*five).bytes(), cleanWorkScreen().bytes());
  EXPECT_EQ(pictureOf(*enter).bytes(), pictureOf(*five).bytes())
      << describeDifferences(pictureOf(*five), pictureOf(*enter));
}

TEST(ShapeTools, EscWithNoPointFixedMakesThePenActive) {
  ToolKeys keys;
  keys.choose(testing::kLineSlot).fix({150, 100}).keys("<Esc>");
  const auto stillLine = runTools(keys.text());
  EXPECT_EQ(stillLine->editor->toolMode.active, ToolKind::Line);
  keys.keys("<Esc> 6");
  const auto run = runTools(keys.text());
  EXPECT_EQ(run->editor->toolMode.active, ToolKind::Pen);
  EXPECT_EQ(pictureOf(*run).pixel(151, 100), 3) << "the pen plots again";
}

TEST(ShapeTools, MovesPlotNothingAndThePenKeysKeepTheirMeaning) {
  ToolKeys keys;
  keys.choose(testing::kBoxSlot).keys("-").moveTo({170, 110}).keys("<Esc> <Esc>");
  const auto run = runTools(keys.text());
  EXPECT_EQ(pictureOf(*run).bytes(), cleanWorkScreen().bytes());
  EXPECT_EQ(run->state().penDown, 0);
}

}  // namespace
}  // namespace celwheel
