// celwheel export: still pictures of the screen, fitted thumbnails and transparency in them.
#include <gtest/gtest.h>

#include "export_test_support.h"

namespace celwheel {
namespace {

using namespace export_tests;

// ---- the PNG of the screen ----

TEST_F(ExportTest, PngIsTheWholeScreenInBlocksOfTheScale) {
  struct Case {
    std::vector<std::string> args;
    // The size of the block of picture pixels that one screen pixel becomes.
    int blockWidth;
    int blockHeight;
  };
  // The aspect option gives blocks of 5x6, so 320x200 becomes 1600x1200, which is 4:3. The scale
  // multiplies both sides.
  const Case cases[] = {
      {{}, 1, 1},
      {{"--scale", "3"}, 3, 3},
      {{"--aspect"}, 5, 6},
      {{"--aspect", "--scale", "2"}, 10, 12},
  };
  for (const Case& c : cases) {
    const std::string context = std::to_string(c.blockWidth) + "x" + std::to_string(c.blockHeight);
    std::vector<std::string> args = {"--png", path("screen.png"), "--background", "4"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(runExport(args), 0) << context;
    // A file that cannot be read as a palette PNG comes back with width 0, so the size checks must
    // stop the test before any pixel is looked up.
    const DecodedPng png = readIndexedPng(path("screen.png"));
    ASSERT_EQ(png.width, 320 * c.blockWidth) << context;
    ASSERT_EQ(png.height, 200 * c.blockHeight) << context;
    // Red background, then palette 1: cyan, magenta, light grey.
    EXPECT_EQ(png.palette, (std::vector<std::uint32_t>{0xAA0000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}))
        << context;
    // The edit cell inside, colour 2, starts at (131, 71).
    EXPECT_EQ(png.at(131 * c.blockWidth, 71 * c.blockHeight), 2) << context;
    // The pixel just left of that block is still colour 0. With 5x6 blocks, column 655 is inside
    // and column 654 is not, which catches a shift smaller than one block.
    EXPECT_EQ(png.at(131 * c.blockWidth - 1, 71 * c.blockHeight), 0) << context;
    int mismatches = 0;
    for (int y = 0; y < png.height; ++y) {
      for (int x = 0; x < png.width; ++x) {
        mismatches += png.at(x, y) != memory_.pixel(x / c.blockWidth, y / c.blockHeight);
      }
    }
    EXPECT_EQ(mismatches, 0) << context;
  }
}

// ---- fitted to a square, for thumbnails ----

TEST(FitPicture, TheLargestSizeWithTheAspectThatFits) {
  struct Case {
    PictureSize picture;
    int side;
    PictureSize expected;
  };
  // The longer side takes the full length, enlarging if need be, and the other is rounded: 200x320
  // in 100 gives 62.5, so 63, and 826x59 in 128 gives 9.14, so 9. A very small square still leaves
  // one pixel each way.
  const Case cases[] = {
      {{320, 200}, 128, {128, 80}},   {{320, 200}, 256, {256, 160}}, {{320, 200}, 640, {640, 400}},
      {{1600, 1200}, 128, {128, 96}}, {{200, 320}, 100, {63, 100}},  {{826, 59}, 128, {128, 9}},
      {{320, 200}, 1, {1, 1}},        {{59, 59}, 32, {32, 32}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fittedSize(c.picture, c.side), c.expected)
        << c.picture.width << "x" << c.picture.height << " in " << c.side;
  }
}

// Each new pixel is the average of the old ones under it, weighted by how much of each it covers.
TEST(FitPicture, EachPixelAveragesWhatItCovers) {
  // Black, blue, green and red, so each channel of an average shows the share of one source
  // colour.
  const std::vector<Rgb> palette = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};
  struct Case {
    const char* context;
    IndexedImage picture;
    int side;
    std::vector<Rgb> expected;
  };
  // Halving puts four old pixels under each new one: two black and two red give 127.5, rounded to
  // 0x80. In three into two, each new pixel covers one and a half old ones, so the left is two
  // thirds red and one third green, 0xAA5500. The single-colour case shows that uneven weights
  // still add up to the whole.
  const Case cases[] = {
      {"halved", {4, 2, {0, 3, 1, 2, 0, 3, 1, 2}, palette}, 2, {0x800000, 0x008080}},
      {"doubled",
       {2, 1, {3, 1}, palette},
       4,
       {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}},
      {"three into two", {3, 1, {3, 2, 1}, palette}, 2, {0xAA5500, 0x0055AA}},
      {"one colour stays",
       {5, 3, std::vector<std::uint8_t>(15, 2), palette},
       4,
       std::vector<Rgb>(8, 0x00FF00)},
  };
  for (const Case& c : cases) {
    const RgbImage fitted = fitPicture(c.picture, c.side);
    EXPECT_EQ(fitted.pixels, c.expected) << c.context;
  }
}

// As the thumbnailer runs it: an RGB PNG of the fitted size; the edit cell's inside, far wider
// than a shrunk pixel, keeps its colour exactly.
TEST_F(ExportTest, FitWritesTheScreenResizedToTheSquare) {
  struct Case {
    std::vector<std::string> args;
    int width;
    int height;
  };
  // The fitted size depends on the shape alone: 1600x1200 in 512 gives 512x384, and scale 3 makes
  // 960x600, which still fits 32 as 32x20.
  const Case cases[] = {
      {{"--fit", "128"}, 128, 80},
      {{"--fit", "512", "--aspect"}, 512, 384},
      {{"--fit", "32", "--scale", "3"}, 32, 20},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--png", path("thumb.png")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(runExport(args), 0) << c.args[1];
    png_image image{};
    // libpng's simplified reader needs the version set and the rest of the struct zeroed before
    // the read begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path("thumb.png").c_str())) << c.args[1];
    // Until it is overwritten below, this field holds the format of the file itself, so the check
    // for no palette has to come first.
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u) << c.args[1];
    image.format = PNG_FORMAT_RGB;
    // The buffer size is worked out from the format, so the format must be chosen before this
    // line.
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << c.args[1];
    EXPECT_EQ(static_cast<int>(image.width), c.width) << c.args[1];
    EXPECT_EQ(static_cast<int>(image.height), c.height) << c.args[1];
    // Byte offset of the middle pixel at three bytes a pixel: for 128x80 it is (40 * 128 + 64) * 3
    // = 15552.
    const std::size_t centre =
        (static_cast<std::size_t>(image.height / 2) * image.width + image.width / 2) * 3;
    EXPECT_EQ(pixels[centre], 0xAA) << c.args[1];  // colour 2 of palette 1: magenta
    EXPECT_EQ(pixels[centre + 1], 0x00) << c.args[1];
    EXPECT_EQ(pixels[centre + 2], 0xAA) << c.args[1];
  }
}

// The thumbnailer's picture: a fixture with one marked panel shows that panel, filling the
// square pixel for pixel; without one the edit cell, and without that the whole screen.
TEST_F(ExportTest, ThumbnailShowsTheFirstPanelWithADrawing) {
  // The far edges of a Rect belong to it, hence the <= in both loops. Only the inside is cleared
  // and the frame around it stays.
  const auto clearInside = [](GraphicsMemory& memory, Rect inside) {
    for (int y = inside.y1; y <= inside.y2; ++y)
      for (int x = inside.x1; x <= inside.x2; ++x) memory.setPixel(x, y, 0);
  };
  // Each screen is a copy of the one before with one more drawing removed: first only panel 6 and
  // the edit cell are left, then only the edit cell, then neither.
  GraphicsMemory onePanel = memory_;
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    if (panel != 6) clearInside(onePanel, panelInside(tables_, panel));
  }
  GraphicsMemory editCellOnly = onePanel;
  clearInside(editCellOnly, panelInside(tables_, 6));
  GraphicsMemory framesOnly = editCellOnly;
  clearInside(framesOnly, kEditCellInside);
  struct Case {
    const char* context;
    const GraphicsMemory* screen;
    // The part of the screen that should fill the thumbnail.
    Rect shown;
    int side;
    int width, height;
  };
  const Rect wholeScreen{0, 0, 319, 199};
  // The square insides fill the whole square, while the full screen keeps its shape and comes out
  // as 128x80. The first three cases enlarge, copy and shrink the same panel.
  const Case cases[] = {
      {"one marked panel", &onePanel, panelInside(tables_, 6), 128, 128, 128},
      {"one marked panel, its own size", &onePanel, panelInside(tables_, 6), 59, 59, 59},
      {"one marked panel, shrunk", &onePanel, panelInside(tables_, 6), 24, 24, 24},
      {"every panel marked: the first", &memory_, panelInside(tables_, 1), 128, 128, 128},
      {"no panel: the edit cell", &editCellOnly, kEditCellInside, 100, 100, 100},
      {"nothing drawn: the screen", &framesOnly, wholeScreen, 128, 128, 80},
  };
  for (const Case& c : cases) {
    // This replaces the fixture's file, which runExport names as its input, so each case exports
    // its own screen.
    writeBytes("anim.cwl", encodeScreenImage(c.screen->bytes()));
    ASSERT_EQ(runExport({"--thumbnail", path("thumb.png"), "--size", std::to_string(c.side)}), 0)
        << c.context;
    const DecodedPng png = readIndexedPng(path("thumb.png"));
    ASSERT_EQ(png.width, c.width) << c.context;
    ASSERT_EQ(png.height, c.height) << c.context;
    // The thumbnail keeps the four plain colours: pixels are picked, not blended as with --fit.
    EXPECT_EQ(png.palette, (std::vector<std::uint32_t>{0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}))
        << c.context;
    int mismatches = 0;
    for (int y = 0; y < png.height; ++y) {
      for (int x = 0; x < png.width; ++x) {
        // Each thumbnail pixel takes one source pixel, with the division rounding down. From 59 to
        // 128, column 127 gives 127 * 59 / 128 = 58, the last one; from 59 to 24 some source
        // columns are skipped.
        const int sourceX = c.shown.x1 + x * c.shown.width() / png.width;
        const int sourceY = c.shown.y1 + y * c.shown.height() / png.height;
        mismatches += png.at(x, y) != c.screen->pixel(sourceX, sourceY);
      }
    }
    EXPECT_EQ(mismatches, 0) << c.context;
  }
  // Panel 6's marks: its corners and its bar on inside row 6 come through.
  writeBytes("anim.cwl", encodeScreenImage(onePanel.bytes()));
  // At size 59 the thumbnail is one to one, so its coordinates are those of the panel's inside.
  ASSERT_EQ(runExport({"--thumbnail", path("thumb.png"), "--size", "59"}), 0);
  const DecodedPng own = readIndexedPng(path("thumb.png"));
  EXPECT_EQ(own.at(0, 0), 1);
  EXPECT_EQ(own.at(58, 58), 2);
  // Panel 6's bar is 3 * 6 = 18 pixels long and starts at column 1, so column 18 is its last and
  // column 19 is clear.
  EXPECT_EQ(own.at(18, 6), 3);
  EXPECT_EQ(own.at(19, 6), 0);
}

// ---- transparency in still pictures ----

TEST_F(AnimatedExportTest, TransparentStillPicturesClearColourZeroOnly) {
  for (const char* option : {"--png", "--sheet", "--thumbnail"}) {
    ASSERT_EQ(runExport({option, path("t.png"), "--transparent"}), 0) << option;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path("t.png").c_str())) << option;
    // Asking for RGBA makes libpng turn the file's transparency into alpha bytes, which
    // colourNumbers reads.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << option;
    // The same file is read again as bare palette numbers, which do not depend on transparency, to
    // tell which pixels ought to be clear.
    const DecodedPng indexed = readIndexedPng(path("t.png"));
    const std::vector<int> colours = colourNumbers(rgba.data(), rgba.size() / 4);
    int mismatches = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
      // Colour 0 must come back as -1 and the others as themselves. A half-transparent or foreign
      // colour reads as -2 and so counts as a mismatch too.
      mismatches += colours[i] != (indexed.indices[i] == 0 ? -1 : indexed.indices[i]);
    }
    EXPECT_EQ(mismatches, 0) << option;
    // Without at least one clear pixel the comparison above would say nothing about transparency.
    EXPECT_NE(std::count(colours.begin(), colours.end(), -1), 0) << option;
  }
}

}  // namespace
}  // namespace celwheel
