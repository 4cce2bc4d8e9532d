// The letters tool: glyphs of the 8 x 8 font in drawColor at the cursor, over the picture and
// clipped to the edit cell; Backspace puts back exactly what was under the last one.
#include <gtest/gtest.h>

#include "layout/screen_layout.h"
#include "machine/font.h"
#include "support/screen_checks.h"
#include "support/tool_session.h"

namespace celwheel {
namespace {

using testing::cleanWorkScreen;
using testing::describeDifferences;
using testing::pictureOf;
using testing::runTools;
using testing::ToolKeys;

// `picture` with the glyph's set pixels at `at` in `colour`, inside the edit cell only.
GraphicsMemory withGlyph(GraphicsMemory picture, char c, Point at, int colour) {
  const Glyph& glyph = kFontCp437[static_cast<unsigned char>(c)];
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0 &&
          kEditCellInside.contains({at.x + x, at.y + y}))
        picture.setPixel(at.x + x, at.y + y, colour);
  return picture;
}

TEST(LettersTool, TypedCharactersLandAtTheCursorAndItMovesOn) {
  struct Case {
    const char* name;
    Point start;
    const char* typed;  // as a key script token
    const char* text;   // the characters it types
    Point end;
  };
  const Case cases[] = {
      {"a word", {140, 80}, "Ab+", "Ab+", {164, 80}},
      {"a blank draws nothing", {140, 80}, "<Space> x", " x", {156, 80}},
      {"at the right edge: clipped, then the next line", {185, 90}, "W", "W", {131, 98}},
      {"at the bottom right: clipped, then the top", {186, 126}, "Q", "Q", {131, 71}},
      {"signs the other keys mean elsewhere", {131, 71}, "/ * o", "/*o", {155, 71}},
  };
  for (const Case& c : cases) {
    ToolKeys keys;
    keys.colour(1).choose(testing::kLettersSlot).moveTo(c.start).keys(c.typed);
    const auto run = runTools(keys.text());
    GraphicsMemory expected = cleanWorkScreen();
    Point at = c.start;
    for (const char* p = c.text; *p != 0; ++p) {
      expected = withGlyph(expected, *p, at, 1);
      at.x += 8;
    }
    const GraphicsMemory got = pictureOf(*run);
    EXPECT_EQ(got.bytes(), expected.bytes()) << c.name << "\n"
                                             << describeDifferences(expected, got);
    EXPECT_EQ((Point{run->state().cursorX, run->state().cursorY}), c.end) << c.name;
    EXPECT_EQ(run->editor->toolMode.active, ToolKind::Letters) << c.name;
  }
}

TEST(LettersTool, BackspaceTakesBackExactlyWhatWasUnder) {
  // A filled box under the letters, so the glyph's holes matter.
  ToolKeys base;
  base.colour(2).choose(testing::kFilledTriangleSlot).fix({131, 71}).fix({189, 71}).fix({131, 129});
  base.colour(3).choose(testing::kLettersSlot).moveTo({140, 75});
  const auto before = runTools(base.text());
  ToolKeys keys = base;
  keys.keys("MW <Backspace>");
  const auto one = runTools(keys.text());
  EXPECT_EQ(pictureOf(*one).bytes(), withGlyph(pictureOf(*before), 'M', {140, 75}, 3).bytes());
  EXPECT_EQ(one->state().cursorX, 148);
  keys.keys("<Backspace> <Backspace>");  // the second finds nothing more to take back
  const auto none = runTools(keys.text());
  EXPECT_EQ(pictureOf(*none).bytes(), pictureOf(*before).bytes())
      << describeDifferences(pictureOf(*before), pictureOf(*none));
  EXPECT_EQ((Point{none->state().cursorX, none->state().cursorY}), (Point{140, 75}));
}

// "5" accepts the letters as it accepts everywhere, and Enter with it.
TEST(LettersTool, DigitsMoveFiveEnterAndEscEnd) {
  for (const char* end : {"5", "<Enter>", "<Esc>"}) {
    ToolKeys keys;
    keys.choose(testing::kLettersSlot).keys("6 6 2 0").keys(end).keys("6");
    const auto run = runTools(keys.text());
    EXPECT_EQ(run->editor->toolMode.active, ToolKind::Pen) << end;
    GraphicsMemory expected = withGlyph(cleanWorkScreen(), '0', {162, 101}, 3);
    expected.setPixel(171, 101, 3);  // the pen's first step after
    EXPECT_EQ(pictureOf(*run).bytes(), expected.bytes())
        << end << "\n"
        << describeDifferences(expected, pictureOf(*run));
  }
}

TEST(LettersTool, EachCharacterIsOneUndoStep) {
  ToolKeys keys;
  keys.choose(testing::kLettersSlot).moveTo({140, 80}).keys("AB <Esc> <Ctrl+Z>");
  const auto run = runTools(keys.text());
  EXPECT_EQ(pictureOf(*run).bytes(), withGlyph(cleanWorkScreen(), 'A', {140, 80}, 3).bytes());
}

}  // namespace
}  // namespace celwheel
