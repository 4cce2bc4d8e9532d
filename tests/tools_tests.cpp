// The shape, fill and pen tools of tool mode through the scripted host: what each commits is what
// the platform's primitive draws for the same points, clipped to the inside of the edit cell, and
// no preview is ever left behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <random>
#include <set>
#include <vector>

#include "commands/tools/shapes.h"
#include "layout/screen_layout.h"
#include "support/screen_checks.h"
#include "support/tool_session.h"
#include "toolbar/toolbar_drawing.h"

namespace celwheel {
namespace {

using testing::cleanWorkScreen;
using testing::describeDifferences;
using testing::drawnInCell;
using testing::pictureOf;
using testing::runTools;
using testing::ToolKeys;
using Draw = std::function<void(Graphics&)>;

constexpr Point kCentre{160, 100};

// The pixels where two pictures differ.
std::set<std::pair<int, int>> changed(const GraphicsMemory& a, const GraphicsMemory& b) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) pixels.insert({x, y});
  return pixels;
}

struct ShapeCase {
  const char* name;
  int slot;
  std::vector<Point> points;
  Draw expected;  // drawn in colour 3, the start's drawColor
};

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
  EXPECT_EQ(stillLine->editor->tools.active, ToolKind::Line);
  keys.keys("<Esc> 6");
  const auto run = runTools(keys.text());
  EXPECT_EQ(run->editor->tools.active, ToolKind::Pen);
  EXPECT_EQ(pictureOf(*run).pixel(151, 100), 3) << "the pen plots again";
}

TEST(ShapeTools, MovesPlotNothingAndThePenKeysKeepTheirMeaning) {
  ToolKeys keys;
  keys.choose(testing::kBoxSlot).keys("-").moveTo({170, 110}).keys("<Esc> <Esc>");
  const auto run = runTools(keys.text());
  EXPECT_EQ(pictureOf(*run).bytes(), cleanWorkScreen().bytes());
  EXPECT_EQ(run->state().penDown, 0);
}

// An independent four-connected fill of the cell's inside.
GraphicsMemory referenceFill(GraphicsMemory picture, Point start, int colour) {
  const int under = picture.pixel(start.x, start.y);
  if (under == colour) return picture;
  std::deque<Point> todo{start};
  picture.setPixel(start.x, start.y, colour);
  while (!todo.empty()) {
    const Point p = todo.front();
    todo.pop_front();
    for (const Point n : {Point{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}}) {
      if (kEditCellInside.contains(n) && picture.pixel(n.x, n.y) == under) {
        picture.setPixel(n.x, n.y, colour);
        todo.push_back(n);
      }
    }
  }
  return picture;
}

TEST(FillTool, FillsTheFourConnectedRegionOfTheColourUnderTheCursor) {
  struct Case {
    const char* name;
    ToolKeys setup;  // draws the picture, ends in the fill tool
    Point at;
    int colour;
  };
  auto withBox = [](Point a, Point b, int colour) {
    ToolKeys keys;
    keys.colour(colour).choose(testing::kBoxSlot).fix(a).fix(b);
    return keys;
  };
  std::vector<Case> cases = {
      {"open cell", ToolKeys(), {160, 100}, 2},
      {"inside a box", withBox({140, 80}, {180, 120}, 1), {160, 100}, 2},
      {"outside a box", withBox({140, 80}, {180, 120}, 1), {135, 75}, 2},
      {"the box itself", withBox({140, 80}, {180, 120}, 1), {140, 100}, 3},
      {"one pixel", withBox({159, 99}, {161, 101}, 1), {160, 100}, 2},
      {"a region touching the cell's edge", withBox({131, 71}, {150, 90}, 1), {131, 100}, 3},
  };
  // A diagonal wall: four-connected fills do not pass its corners.
  ToolKeys diagonal;
  diagonal.colour(1).choose(testing::kLineSlot).fix({131, 129}).fix({189, 71});
  cases.push_back({"below a diagonal", diagonal, {185, 125}, 2});
  for (Case& c : cases) {
    const auto before = runTools(c.setup.text());
    ToolKeys keys = c.setup;
    keys.colour(c.colour).choose(testing::kFillSlot).fix(c.at);
    const auto run = runTools(keys.text());
    const GraphicsMemory expected = referenceFill(pictureOf(*before), c.at, c.colour);
    const GraphicsMemory got = pictureOf(*run);
    EXPECT_EQ(got.bytes(), expected.bytes()) << c.name << "\n"
                                             << describeDifferences(expected, got);
    EXPECT_NE(got.bytes(), pictureOf(*before).bytes()) << c.name << ": something was filled";
  }
}

TEST(PenTools, BrushStepsThePenSizeAndThePencilResetsIt) {
  struct Case {
    int brushChoices;
    bool pencilAfter;
    int size;
  };
  const Case cases[] = {{0, false, 1}, {1, false, 2}, {2, false, 3}, {3, false, 1}, {2, true, 1}};
  for (const Case& c : cases) {
    ToolKeys keys;
    for (int i = 0; i < c.brushChoices; ++i) keys.choose(testing::kBrushSlot);
    if (c.pencilAfter) keys.choose(testing::kPencilSlot);
    keys.moveTo({170, 100});  // the pen plots on its way
    const auto run = runTools(keys.text());
    EXPECT_EQ(run->editor->tools.penSize, c.size);
    EXPECT_EQ(run->editor->tools.active, ToolKind::Pen);
    const GraphicsMemory got = pictureOf(*run);
    for (int d = 0; d < 3; ++d)
      EXPECT_EQ(got.pixel(170, 100 + d), d < c.size ? 3 : 0) << "size " << c.size << " row +" << d;
  }
}

TEST(PenTools, ABrushAtTheCellsEdgeIsClipped) {
  ToolKeys keys;
  keys.choose(testing::kBrushSlot).choose(testing::kBrushSlot).moveTo({189, 129});
  const auto run = runTools(keys.text());
  const GraphicsMemory got = pictureOf(*run);
  EXPECT_EQ(got.pixel(189, 129), 3);
  EXPECT_EQ(got.pixel(190, 129), 1) << "the frame stays";
  EXPECT_EQ(got.pixel(189, 130), 1) << "the frame stays";
  EXPECT_EQ(got.pixel(191, 131), 0);
}

TEST(ToolbarMarks, TheFrameAndSwatchShowTheActiveTool) {
  struct Case {
    ToolKeys keys;
    int framed;
  };
  std::vector<Case> cases = {
      {ToolKeys(), 1},
      {ToolKeys().choose(testing::kLineSlot), 5},
      {ToolKeys().choose(testing::kFillSlot), 10},
      {ToolKeys().choose(testing::kBrushSlot), 2},
      {ToolKeys().choose(testing::kBrushSlot).choose(testing::kPencilSlot), 1}};
  for (Case& c : cases) {
    const auto run = runTools(c.keys.keys("<F1>").text());
    const GraphicsMemory& shown = run->memory();
    for (int slot : {1, 2, 5, 10}) {
      const int x = 40 + 20 * ((slot - 1) % 12);
      const int colour = slot == c.framed ? 2 : 3;
      EXPECT_EQ(shown.pixel(x + 10, 0), colour) << "slot " << slot << ", framed " << c.framed;
      EXPECT_EQ(shown.pixel(x + 10, 20), colour) << "slot " << slot << ", framed " << c.framed;
    }
    const bool bigPen = run->editor->tools.penSize > 1;
    EXPECT_EQ(shown.pixel(110, 30), bigPen ? 0 : 3) << "the swatch's middle, framed " << c.framed;
    EXPECT_EQ(shown.pixel(104, 24), 3) << "the swatch's corner";
  }
}

TEST(ToolSession, EachCommitIsOneUndoStep) {
  ToolKeys keys;
  keys.choose(testing::kLineSlot).fix({140, 80}).fix({180, 120});
  keys.fix({140, 120}).moveTo({150, 110});  // a second line half done when undo comes
  const GraphicsMemory line = drawnInCell(cleanWorkScreen(), [](Graphics& g) {
    g.line({140, 80}, {180, 120});
  });
  const auto undone = runTools(ToolKeys(keys).keys("<Esc> /").text());
  EXPECT_EQ(pictureOf(*undone).bytes(), cleanWorkScreen().bytes());
  const auto redone = runTools(ToolKeys(keys).keys("<Esc> / *").text());
  EXPECT_EQ(pictureOf(*redone).bytes(), line.bytes());
}

// A random session of shape tools, moves, cancels and toolbar visits: the picture is what the
// completed shapes alone draw.
TEST(ToolSession, RandomSessionLeavesOnlyTheCommits) {
  std::mt19937 random(20240601);
  struct Kind {
    int slot;
    int points;
    void (*draw)(Graphics&, const std::vector<Point>&, int colour);
  };
  const Kind kinds[] = {
      {testing::kLineSlot, 2,
       [](Graphics& g, const std::vector<Point>& p, int c) { g.line(p[0], p[1], c); }},
      {testing::kBoxSlot, 2,
       [](Graphics& g, const std::vector<Point>& p, int c) { g.box(p[0], p[1], c); }},
      {testing::kCircleSlot, 2,
       [](Graphics& g, const std::vector<Point>& p, int c) {
         g.circle(p[0], radiusThrough(p[0], p[1]), c);
       }},
      {testing::kTriangleSlot, 3,
       [](Graphics& g, const std::vector<Point>& p, int c) {
         g.line(p[0], p[1], c);
         g.line(p[1], p[2], c);
         g.line(p[2], p[0], c);
       }},
  };
  std::uniform_int_distribution<int> px(kEditCellInside.x1, kEditCellInside.x2);
  std::uniform_int_distribution<int> py(kEditCellInside.y1, kEditCellInside.y2);
  std::uniform_int_distribution<int> pick(0, 3);
  ToolKeys keys;
  GraphicsMemory expected = cleanWorkScreen();
  for (int round = 0; round < 40; ++round) {
    const Kind& kind = kinds[pick(random)];
    const int colour = pick(random);
    keys.colour(colour).choose(kind.slot);
    std::vector<Point> points;
    const int ending = pick(random);  // 0: Esc midway, 1: toolbar midway, else complete
    const int fixedBeforeLeaving = ending < 2 ? 1 + pick(random) % (kind.points - 1) : kind.points;
    for (int i = 0; i < fixedBeforeLeaving; ++i) {
      keys.moveTo({px(random), py(random)});  // the preview follows
      const Point p{px(random), py(random)};
      keys.fix(p);
      points.push_back(p);
    }
    keys.moveTo({px(random), py(random)});
    if (ending == 0) keys.keys("<Esc>");
    if (ending == 1) keys.keys("<F1> <Esc>");
    if (ending >= 2) {
      expected = drawnInCell(expected, [&](Graphics& g) { kind.draw(g, points, colour); });
    }
  }
  const auto run = runTools(keys.text());
  const GraphicsMemory got = pictureOf(*run);
  EXPECT_EQ(got.bytes(), expected.bytes()) << describeDifferences(expected, got);
}

}  // namespace
}  // namespace celwheel
