// celwheel import: GIFs read as a player shows them.
#include <gtest/gtest.h>

#include "import_test_support.h"

namespace celwheel {
namespace {

using namespace import_tests;

// ---- GIFs are read as a player shows them ----

TEST_F(ImportTest, GifFramesAreComposedAsTheyPlay) {
  // Colours: 0 black, 1 cyan, 2 magenta, 3 light grey, 4 a stand-in for transparency.
  const std::vector<Rgb> colours = {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA,
                                    0xFF0000, 0x000000, 0x000000, 0x000000};
  GifFrame first{0, 0, 10, 10, std::vector<std::uint8_t>(100, 1)};
  first.disposal = DISPOSE_DO_NOT;
  // A 4x4 patch at (2,2): magenta with its middle transparent, then cleared to the background.
  GifFrame patch{2, 2, 4, 4, std::vector<std::uint8_t>(16, 2)};
  patch.indices[5] = patch.indices[6] = 4;
  patch.transparent = 4;
  patch.disposal = DISPOSE_BACKGROUND;
  // A light grey row at y 0, shown once, then taken back.
  GifFrame row{0, 0, 10, 1, std::vector<std::uint8_t>(10, 3)};
  row.disposal = DISPOSE_PREVIOUS;
  // An interlaced full frame: row y has colour y % 4.
  GifFrame interlaced{0, 0, 10, 10, {}};
  for (int y = 0; y < 10; ++y) interlaced.indices.insert(interlaced.indices.end(), 10, y % 4);
  interlaced.interlaced = true;
  GifFrame last{9, 9, 1, 1, {2}};
  writeGif("a.gif", 10, 10, colours, {first, patch, row, row, interlaced, last});

  const RunResult run = runCelwheel("import --gif a.gif --at 0,0 out.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto out = readScreen("out.cwl");
  ASSERT_TRUE(out);
  auto frame = [&](int panel) {
    const Rect r = panelInside(tables_, panel);
    return testing::regionPixels(*out, {r.x1, r.y1, r.x1 + 9, r.y1 + 9});
  };
  std::vector<int> cyan(100, 1);
  std::vector<int> patched = cyan;
  for (int y = 2; y < 6; ++y) {
    for (int x = 2; x < 6; ++x) patched[pixelIndex(x, y, 10)] = 2;
  }
  patched[3 * 10 + 3] = patched[3 * 10 + 4] = 1;  // the transparent middle shows frame 1
  std::vector<int> cleared = cyan;
  for (int y = 2; y < 6; ++y) {
    for (int x = 2; x < 6; ++x) cleared[pixelIndex(x, y, 10)] = 0;
  }
  std::vector<int> withRow = cleared;
  std::fill_n(withRow.begin(), 10, 3);
  std::vector<int> stripes;
  for (int y = 0; y < 10; ++y) stripes.insert(stripes.end(), 10, y % 4);
  std::vector<int> dotted = stripes;
  dotted.back() = 2;

  EXPECT_EQ(frame(1), cyan);
  EXPECT_EQ(frame(2), patched);
  EXPECT_EQ(frame(3), withRow);
  EXPECT_EQ(frame(4), withRow) << "the row before was taken back, then drawn again";
  EXPECT_EQ(frame(5), stripes);
  EXPECT_EQ(frame(6), dotted);
  EXPECT_EQ(run.out.find("#FF0000"), std::string::npos) << "the transparent index is no colour";
}

// The picture is the logical screen and every frame's rectangle together, and a file that stops
// after its last frame still plays, as browsers show them.
TEST_F(ImportTest, GifPicturesHoldEveryFrameAndNeedNoTrailer) {
  const std::vector<Rgb> colours = {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};
  const GifFrame whole{0, 0, 59, 59, std::vector<std::uint8_t>(59 * 59, 3)};
  writeGif("zero-screen.gif", 0, 0, colours, {whole});
  writeGif("tiny-screen.gif", 1, 1, colours, {whole});
  writeGif("full.gif", 59, 59, colours, {whole});
  const std::string full = readText("full.gif");
  writeText("no-trailer.gif", full.substr(0, full.size() - 1));
  writeText("no-terminator.gif", full.substr(0, full.size() - 2));
  writeGif("past-screen.gif", 59, 59, colours, {GifFrame{30, 30, 59, 59, whole.indices}});
  // A 10x10 frame at 20,20 of a 10x10 screen: a 30x30 picture, centred at 14,14.
  writeGif("corner.gif", 10, 10, colours,
           {GifFrame{20, 20, 10, 10, std::vector<std::uint8_t>(100, 2)}});
  // Declares a 65535x65535 frame on a 1x1 screen.
  writeText("huge.gif",
            std::string("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xFF\xFF\xFF", 19) +
                std::string("\x2C\0\0\0\0\xFF\xFF\xFF\xFF\0\x02\x02\x4C\x01\0\x3B", 16));

  const std::vector<int> allGrey(59 * 59, 3);
  std::vector<int> corner(59 * 59, 0);
  for (int y = 34; y < 44; ++y) {
    for (int x = 34; x < 44; ++x) corner[pixelIndex(x, y, 59)] = 2;
  }
  struct Case {
    const char* file;
    std::vector<int> panel;  // empty: refused
    const char* says;
  };
  const Case cases[] = {
      {"zero-screen.gif", allGrey, ""},
      {"tiny-screen.gif", allGrey, ""},
      {"no-trailer.gif", allGrey, ""},
      {"no-terminator.gif", allGrey, ""},
      {"corner.gif", corner, ""},
      {"past-screen.gif", {}, "past-screen.gif frame 1: the frame is 89x89, larger than"},
      {"huge.gif", {}, "huge.gif: the picture is 65535x65535, too big to import"},
  };
  for (const Case& c : cases) {
    const RunResult run = runCelwheel(std::string("import --gif ") + c.file + " out.cwl");
    if (c.panel.empty()) {
      EXPECT_EQ(run.status, 2) << c.file;
      EXPECT_EQ(run.err.rfind(std::string("celwheel import: ") + c.says, 0), 0u) << run.err;
      EXPECT_FALSE(fs::exists("out.cwl")) << c.file;
      continue;
    }
    ASSERT_EQ(run.status, 0) << c.file << ": " << run.err;
    const auto out = readScreen("out.cwl");
    ASSERT_TRUE(out) << c.file;
    EXPECT_EQ(inside(*out, 1), c.panel) << c.file;
    fs::remove("out.cwl");
  }
  // A frame cut inside its data is still damaged.
  writeText("cut.gif", full.substr(0, full.size() - 5));
  const RunResult cut = runCelwheel("import --gif cut.gif out.cwl");
  EXPECT_EQ(cut.status, 2);
  EXPECT_NE(cut.err.find("damaged"), std::string::npos) << cut.err;
}

TEST_F(ImportTest, LongGifsKeepTheirFirstFourteenFrames) {
  std::vector<GifFrame> frames;
  for (int i = 0; i < 20; ++i) {
    GifFrame f{0, 0, 20, 1, std::vector<std::uint8_t>(20, 0)};
    f.indices[static_cast<std::size_t>(i)] = 3;
    frames.push_back(f);
  }
  writeGif("long.gif", 20, 1, {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}, frames);
  const RunResult run = runCelwheel("import --gif long.gif --at 0,0 out.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "celwheel import: 6 frames left out: there are 14 panels\n");
  const auto out = readScreen("out.cwl");
  ASSERT_TRUE(out);
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    const Rect r = panelInside(tables_, panel);
    std::vector<int> expected(20, 0);
    expected[static_cast<std::size_t>(panel - 1)] = 3;
    EXPECT_EQ(testing::regionPixels(*out, {r.x1, r.y1, r.x1 + 19, r.y1}), expected) << panel;
  }
}

}  // namespace
}  // namespace celwheel
