// celwheel import: PNG frames and sheets, with their JSON, into panels, and round trips through
// export.
#include <gtest/gtest.h>

#include "import_test_support.h"

namespace celwheel {
namespace {

using namespace import_tests;

// ---- round trips through export ----

TEST_F(ImportTest, ExportedSheetsAndGifsComeBackPanelForPanel) {
  const GraphicsMemory original = testing::markedScreen(tables_);
  writeAnimation("x.cwl", original);

  const ExportThenImport cases[] = {
      {"--sheet s.png --panels 1-14", "--sheet s.png"},
      {"--gif a.gif --panels 1-14", "--gif a.gif"},
      {"--sheet s.png --panels 1-14 --palette 0 --background 9",
       "--sheet s.png --palette 0 --background 9 --exact"},
      {"--gif a.gif --panels 1-14 --palette 0 --background 9",
       "--gif a.gif --palette 0 --background 9 --exact"},
      // Exported larger, each pixel a block: back at their own size.
      {"--sheet s.png --panels 1-14 --scale 4", "--sheet s.png"},
      {"--gif a.gif --panels 1-14 --scale 2 --aspect", "--gif a.gif"},
  };
  for (const ExportThenImport& c : cases) {
    SCOPED_TRACE(c.importArgs);
    const RunResult exported = runCelwheel(std::string("export x.cwl ") + c.exportArgs);
    ASSERT_EQ(exported.status, 0) << exported.err;
    const RunResult imported =
        runCelwheel(std::string("import ") + c.importArgs + " --replace y.cwl");
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    const auto y = readScreen("y.cwl");
    ASSERT_TRUE(y);
    for (int panel = 1; panel <= kPanelCount; ++panel) {
      EXPECT_EQ(inside(*y, panel), inside(original, panel)) << "panel " << panel;
    }
    EXPECT_EQ(inside(*y, 0), inside(original, 1)) << "the edit cell takes the first frame";
    expectEditorFrames(*y);
    // The four colours met, each exactly.
    EXPECT_NE(imported.out.find(" -> 3"), std::string::npos) << imported.out;
    EXPECT_EQ(imported.out.find("~>"), std::string::npos) << imported.out;
    EXPECT_EQ(std::count(imported.out.begin(), imported.out.end(), '\n'), 1) << imported.out;
  }
}

TEST_F(ImportTest, AWholeScreenPictureIsTakenAsTheScreen) {
  const GraphicsMemory original = testing::markedScreen(tables_);
  writeAnimation("x.cwl", original);
  const ExportThenImport cases[] = {
      {"", ""},
      {"--scale 3", ""},
      {"--aspect", ""},
      {"--scale 2 --aspect", ""},
      {"--palette 0 --background 9", "--palette 0 --background 9 --exact"},
  };
  for (const ExportThenImport& c : cases) {
    SCOPED_TRACE(c.exportArgs);
    const RunResult exported = runCelwheel(std::string("export x.cwl --png s.png ") + c.exportArgs);
    ASSERT_EQ(exported.status, 0) << exported.err;
    const RunResult imported =
        runCelwheel(std::string("import --sheet s.png --replace y.cwl ") + c.importArgs);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out.rfind("taken as the whole screen\n", 0), 0U) << imported.out;
    const auto y = readScreen("y.cwl");
    ASSERT_TRUE(y);
    EXPECT_EQ(testing::describeDifferences(original, *y), "");
  }
  // Twice the size but one pixel off its block: not a screen, so a sheet, whose cells do not fit.
  std::vector<Argb> almost(pixelIndex(0, 400, 640), 0xFF000000);
  almost[pixelIndex(1, 0, 640)] = 0xFFAAAAAA;
  writeArgbPng("almost.png", 640, 400, almost);
  const RunResult refused = runCelwheel("import --sheet almost.png z.cwl");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("does not divide"), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists("z.cwl"));
}

TEST_F(ImportTest, FramesAreCentredOrPlacedAndTheFifteenthIsLeftOut) {
  // Sixteen 20x10 frames; frame i carries i light grey pixels along its middle row.
  std::string names;
  for (int i = 1; i <= 16; ++i) {
    std::vector<Argb> pixels = cornerFrame(20, 10, 0x00000000);
    for (int x = 0; x < i && x < 18; ++x) pixels[pixelIndex(1 + x, 5, 20)] = 0xFFAAAAAA;
    const std::string name = "f" + std::to_string(i) + ".png";
    writeArgbPng(name, 20, 10, pixels);
    names += name + " ";
  }

  struct Case {
    std::string extra;
    Point offset;
  };
  const Case cases[] = {{"", {19, 24}}, {"--at 0,0 ", {0, 0}}, {"--at 39,49 ", {39, 49}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    const RunResult run = runCelwheel("import --replace --frames " + c.extra + names + "out.cwl");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "celwheel import: 2 frames left out: there are 14 panels\n");
    const auto out = readScreen("out.cwl");
    ASSERT_TRUE(out);
    for (int panel = 1; panel <= kPanelCount; ++panel) {
      SCOPED_TRACE("panel " + std::to_string(panel));
      const Rect r = panelInside(tables_, panel);
      const Point at{r.x1 + c.offset.x, r.y1 + c.offset.y};
      EXPECT_EQ(out->pixel(at.x, at.y), 1);
      EXPECT_EQ(out->pixel(at.x + 19, at.y + 9), 2);
      int grey = 0;
      int coloured = 0;
      for (const int p : inside(*out, panel)) {
        grey += p == 3 ? 1 : 0;
        coloured += p != 0 ? 1 : 0;
      }
      EXPECT_EQ(grey, std::min(panel, 18));
      EXPECT_EQ(coloured, grey + 2) << "transparent pixels are colour 0";
    }
    EXPECT_EQ(inside(*out, 0), inside(*out, 1));
    expectEditorFrames(*out);
  }
  // One line of mapping, the transparent pixels named.
  const RunResult run = runCelwheel("import --frames f1.png --replace out.cwl");
  EXPECT_EQ(run.out, "colours: #00AAAA -> 1, #AAAAAA -> 3, #AA00AA -> 2, transparent -> 0\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(ImportTest, SheetCellsAreReadRowByRowAndLargeFramesCropped) {
  // A 2 x 2 grid of 80x70 cells; cell k (0..3) has light grey at (10 + k, 20) and a near-magenta
  // at (70, 69), outside a 59x59 crop from (10, 20) but inside one from (20, 11).
  const int w = 160;
  const int h = 140;
  std::vector<Argb> sheet(pixelIndex(0, h, w), 0xFF000000);
  for (int k = 0; k < 4; ++k) {
    const int left = (k % 2) * 80;
    const int top = (k / 2) * 70;
    sheet[pixelIndex(left + 10 + k, top + 20, w)] = 0xFFAAAAAA;
    sheet[pixelIndex(left + 70, top + 69, w)] = 0xFFB000B0;
  }
  writeArgbPng("grid.png", w, h, sheet);

  RunResult run = runCelwheel("import --sheet grid.png --cell 80x70 --crop 10,20 out.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  auto out = readScreen("out.cwl");
  ASSERT_TRUE(out);
  for (int k = 0; k < 4; ++k) {
    const Rect r = panelInside(tables_, k + 1);
    std::vector<int> expected(59 * 59, 0);
    // The crop is 59x50 and so sits 4 rows down; (10 + k, 20) is on its top row.
    expected[pixelIndex(k, 4, 59)] = 3;
    EXPECT_EQ(inside(*out, k + 1), expected) << "cell " << k;
    EXPECT_EQ(r.width(), 59);
  }
  EXPECT_EQ(inside(*out, 5), std::vector<int>(59 * 59, 0)) << "panels without a frame stay empty";
  EXPECT_EQ(run.out, "colours: #AAAAAA -> 3, #000000 -> 0\n");

  run = runCelwheel("import --sheet grid.png --cell 80x70 --crop 20,11 --replace out.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  out = readScreen("out.cwl");
  ASSERT_TRUE(out);
  const Rect r = panelInside(tables_, 4);
  EXPECT_EQ(out->pixel(r.x1 + 50, r.y1 + 58), 2);  // (70, 69) of the cell, mapped to magenta
  EXPECT_EQ(run.out, "colours: #000000 -> 0, #B000B0 ~> 2\n");
}

TEST_F(ImportTest, FitShrinksALargerFrameKeepingItsShape) {
  struct Case {
    int width;
    int height;
    int fittedWidth;
    int fittedHeight;
  };
  const Case cases[] = {{118, 80, 59, 40}, {30, 200, 9, 59}, {1000, 10, 59, 1}, {200, 200, 59, 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Light grey with a black pixel at (3, 5), so that no block size takes it back.
    std::vector<Argb> frame(pixelIndex(0, c.height, c.width), 0xFFAAAAAA);
    frame[pixelIndex(3, 5, c.width)] = 0xFF000000;
    writeArgbPng("large.png", c.width, c.height, frame);
    const RunResult refused = runCelwheel("import --frames large.png out.cwl");
    EXPECT_EQ(refused.status, 2) << "refused without --fit";
    const RunResult run = runCelwheel("import --frames --fit large.png --replace out.cwl");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = readScreen("out.cwl");
    ASSERT_TRUE(out);
    // Centred at its fitted size; each pixel the source's at the middle of what it stands for.
    const Rect inside = panelInside(tables_, 1);
    const Point at{inside.x1 + (59 - c.fittedWidth) / 2, inside.y1 + (59 - c.fittedHeight) / 2};
    int grey = 0;
    for (int y = inside.y1; y <= inside.y2; ++y) {
      for (int x = inside.x1; x <= inside.x2; ++x) {
        const bool within =
            x >= at.x && x < at.x + c.fittedWidth && y >= at.y && y < at.y + c.fittedHeight;
        if (!within) {
          EXPECT_EQ(out->pixel(x, y), 0) << x << "," << y;
        }
        grey += out->pixel(x, y) == 3 ? 1 : 0;
      }
    }
    const bool blackTaken = c.width == 118;  // columns and rows 1, 3, 5, ... are taken
    EXPECT_EQ(grey, c.fittedWidth * c.fittedHeight - (blackTaken ? 1 : 0));
    if (blackTaken) {
      EXPECT_EQ(out->pixel(at.x + 1, at.y + 2), 0);
    }
  }
  // A GIF's frames are fitted as a PNG's: the 118x80 case again, as a GIF.
  std::vector<Argb> pngFrame(pixelIndex(0, 80, 118), 0xFFAAAAAA);
  pngFrame[pixelIndex(3, 5, 118)] = 0xFF000000;
  writeArgbPng("large.png", 118, 80, pngFrame);
  std::vector<std::uint8_t> indices(pixelIndex(0, 80, 118), 1);
  indices[pixelIndex(3, 5, 118)] = 0;
  writeGif("large.gif", 118, 80, {0x000000, 0xAAAAAA}, {GifFrame{0, 0, 118, 80, indices}});
  ASSERT_EQ(runCelwheel("import --frames --fit large.png --replace png.cwl").status, 0);
  const RunResult gif = runCelwheel("import --gif large.gif --fit gif.cwl");
  ASSERT_EQ(gif.status, 0) << gif.err;
  EXPECT_EQ(readText("gif.cwl"), readText("png.cwl"));

  // An exported frame drawn larger is still taken back block for block, not shrunk.
  std::vector<Argb> blocks(pixelIndex(0, 118, 118), 0xFFAAAAAA);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) blocks[pixelIndex(2 + x, 4 + y, 118)] = 0xFF000000;
  }
  writeArgbPng("blocks.png", 118, 118, blocks);
  const RunResult run = runCelwheel("import --frames --fit blocks.png --replace out.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto out = readScreen("out.cwl");
  ASSERT_TRUE(out);
  const Rect inside = panelInside(tables_, 1);
  EXPECT_EQ(out->pixel(inside.x1 + 1, inside.y1 + 2), 0);
  EXPECT_EQ(out->pixel(inside.x1 + 2, inside.y1 + 2), 3);
}

TEST_F(ImportTest, ExactNamesTheFirstStrayColourAndWhereItIs) {
  std::vector<Argb> sheet(pixelIndex(0, 20, 60), 0xFF000000);
  sheet[pixelIndex(45, 7, 60)] = 0xFF00A0A8;  // frame 3, row 7
  sheet[pixelIndex(2, 9, 60)] = 0x40FF0000;   // transparent enough to pass
  writeArgbPng("s.png", 60, 20, sheet);
  const RunResult run = runCelwheel("import --sheet s.png --exact out.cwl");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "celwheel import: s.png: colour #00A0A8 at 45,7 (frame 3) is not one of the four "
            "screen colours\n");
  EXPECT_FALSE(fs::exists("out.cwl"));
  // Without --exact it is taken as cyan.
  const RunResult near = runCelwheel("import --sheet s.png out.cwl");
  EXPECT_EQ(near.status, 0) << near.err;

  // In a sheet of frames drawn at three times the size (two 120x120 frames) the place named is
  // the stray block's top-left in the file, not in the frame taken back.
  std::vector<Argb> big(pixelIndex(0, 120, 240), 0xFF000000);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) big[pixelIndex(120 + 30 + x, 12 + y, 240)] = 0xFF00A0A8;
  }
  writeArgbPng("big.png", 240, 120, big);
  const RunResult scaled = runCelwheel("import --sheet big.png --exact big.cwl");
  EXPECT_EQ(scaled.status, 2);
  EXPECT_EQ(scaled.err,
            "celwheel import: big.png: colour #00A0A8 at 150,12 (frame 2) is not one of the four "
            "screen colours\n");
}

// ---- refusals ----

// A sheet and its JSON, written for a reel of two files, come back in the order the JSON lists
// its frames; what does not fit the panels is counted.
TEST_F(ImportTest, SheetsWithTheirJsonComeBackFrameForFrame) {
  const GraphicsMemory first = testing::markedScreen(tables_);
  GraphicsMemory second = first;
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    const Rect r = panelInside(tables_, panel);
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) second.setPixel(x, y, 3 - first.pixel(x, y));
    }
  }
  writeAnimation("x.cwl", first);
  writeAnimation("z.cwl", second);
  const RunResult exported = runCelwheel(
      "export x.cwl:9-14 z.cwl:1-10 --sheet s.png --json s.json --columns 5 --padding 2");
  ASSERT_EQ(exported.status, 0) << exported.err;
  const RunResult imported = runCelwheel("import --sheet s.png --json s.json --exact y.cwl");
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.err, "celwheel import: 2 frames left out: there are 14 panels\n");
  const auto y = readScreen("y.cwl");
  ASSERT_TRUE(y);
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    const bool fromFirst = panel <= 6;
    const int source = fromFirst ? 8 + panel : panel - 6;
    EXPECT_EQ(inside(*y, panel), inside(fromFirst ? first : second, source)) << "panel " << panel;
  }
  expectEditorFrames(*y);

  // The order is the JSON's, not the sheet's: the same sheet with its frames listed backwards.
  writeText("back.json", R"({"frames": [
      {"filename": "last", "frame": {"x": 61, "y": 0, "w": 59, "h": 59}},
      {"filename": "first", "frame": {"x": 0, "y": 0, "w": 59, "h": 59}}]})");
  const RunResult backwards = runCelwheel("import --sheet s.png --json back.json --replace y.cwl");
  ASSERT_EQ(backwards.status, 0) << backwards.err;
  const auto b = readScreen("y.cwl");
  ASSERT_TRUE(b);
  EXPECT_EQ(inside(*b, 1), inside(first, 10));
  EXPECT_EQ(inside(*b, 2), inside(first, 9));
  EXPECT_EQ(inside(*b, 3), std::vector<int>(59 * 59, 0));
}

// A packer's trimmed frame goes back where it lay in its source frame, which is then placed whole.
TEST_F(ImportTest, TrimmedFramesGoBackWhereTheyLay) {
  writeArgbPng("trim.png", 10, 8, cornerFrame(10, 8, 0xFF000000));
  writeText("trim.json", R"({"frames": {"walk 0": {
      "frame": {"x": 0, "y": 0, "w": 10, "h": 8}, "trimmed": true,
      "spriteSourceSize": {"x": 5, "y": 7, "w": 10, "h": 8}, "sourceSize": {"w": 59, "h": 59}}}})");
  const RunResult run = runCelwheel("import --sheet trim.png --json trim.json t.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto t = readScreen("t.cwl");
  ASSERT_TRUE(t);
  std::vector<int> expected(59 * 59, 0);
  expected[pixelIndex(5, 7, 59)] = 1;    // cyan, the frame's top-left
  expected[pixelIndex(14, 14, 59)] = 2;  // magenta, its bottom-right
  EXPECT_EQ(inside(*t, 1), expected);
}

}  // namespace
}  // namespace celwheel
