/*
 * Exercises the picture export end to end: a marked screen is built in memory, encoded to a file
 * in a temporary directory, exported, and the result decoded again with giflib, libpng, libwebp or
 * a hand-written chunk reader. The decoded pixels are compared with the screen memory the file
 * came from, so that memory is the reference and has to match the file on disk. Tests of pictures
 * call the command inside the test process, while tests of exit status, warnings and help text
 * start the built program through the shell. The fixtures write their input files before each test
 * body runs, and the animated one adds a second file with shifted colours. Sizes, delays and
 * fractions are also checked directly, with tables of cases.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <webp/demux.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/work_screen.h"
#include "export/export_command.h"
#include "export/fit_picture.h"
#include "export/frame_delays.h"
#include "formats/screen_image.h"
#include "layout/fixed_tables.h"
#include "layout/screen_layout.h"
#include "machine/graphics_memory.h"
#include "pictures/apng_file.h"
#include "support/marked_screen.h"
#include "support/temp_directory.h"

namespace celwheel {
namespace {

namespace fs = std::filesystem;

using testing::markedScreen;

// Holds the reference for pixel checks: anim.cwl is encoded from memory_, so a test that
// overwrites the file with another screen has to compare with that screen instead.
class ExportTest : public testing::TempDirectoryTest {
 protected:
  // The base class goes first because directory() is asked for right after it. tables_ is already
  // loaded by then, its initializer having run when the fixture was constructed, so markedScreen
  // can use it.
  void SetUp() override {
    TempDirectoryTest::SetUp();
    dir_ = directory();
    memory_ = markedScreen(tables_);
    const auto file = encodeScreenImage(memory_.bytes());
    writeBytes("anim.cwl", file);
  }
  // An existing file of the same name is replaced from its start. The thumbnail test relies on
  // this to swap the screen inside anim.cwl between cases.
  void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Runs the command in this process, as `celwheel export anim.cwl ARGS...`.
  int runExport(std::vector<std::string> args) const {
    // The input file goes in front, so callers pass options alone.
    args.insert(args.begin(), path("anim.cwl"));
    return runExportOf(std::move(args));
  }
  // The same with the files named in ARGS, as `celwheel export ARGS...`.
  static int runExportOf(std::vector<std::string> args) {
    // The command gets its own name as the first argument, the place a program name has in a usual
    // argv.
    args.insert(args.begin(), "export");
    // The pointers lead into the strings of args, so args must not grow or change from here until
    // the command returns. The closing nullptr is not counted in the number passed along.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return runExportCommand(static_cast<int>(args.size()), argv.data());
  }

  // Colour number the fixture shows at pixel (x, y) of panel `panel`'s inside.
  int panelPixel(int panel, int x, int y) const {
    // x and y count from 0 at the inside's upper left corner. With insides 59 pixels square, 58 is
    // the last value that still lies in the panel.
    const Rect inside = panelInside(tables_, panel);
    return memory_.pixel(inside.x1 + x, inside.y1 + y);
  }

  FixedTables tables_ = FixedTables::load();
  GraphicsMemory memory_;
  fs::path dir_;
};

// ---- decoding with the same libraries ----

struct DecodedPng {
  // Palette entries are 0xRRGGBB, and indices holds one byte a pixel, row after row without
  // padding. A width and height of 0 mean that the file could not be read as an indexed PNG.
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;
  std::vector<std::uint8_t> indices;
  // Nothing checks x and y here, so a caller has to know the picture's size first; for a picture
  // that failed to decode no position is valid.
  [[nodiscard]] int at(int x, int y) const {
    return indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
};

// Returns palette numbers rather than colours, so a test can compare them with screen memory
// directly. A missing file, a libpng error or a PNG that is not of palette type gives an empty
// result, which then fails the caller's check of size or content.
DecodedPng readIndexedPng(const std::string& file) {
  DecodedPng out;
  // Owned outside the setjmp frame so no path closes it twice or uses it after closing.
  const std::unique_ptr<FILE, int (*)(FILE*)> owned(std::fopen(file.c_str(), "rb"), &std::fclose);
  FILE* const fp = owned.get();
  if (fp == nullptr) return out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handler given, libpng reports a failure by jumping back to this point. Locals
  // changed after setjmp have no dependable value then, which is why a fresh DecodedPng is
  // returned instead of out.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return DecodedPng{};
  }
  png_init_io(png, fp);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return DecodedPng{};
  }
  // Spreads indices of 1, 2 or 4 bits to a byte each; a four-colour picture may pack four pixels
  // into one byte. It must be set before png_read_update_info, and the row reads below count on
  // rows of exactly width bytes.
  png_set_packing(png);
  png_read_update_info(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  // The colours stay libpng's property and go away with the read struct, so they are copied into
  // the result first.
  png_get_PLTE(png, info, &colours, &count);
  for (int i = 0; i < count; ++i) {
    out.palette.push_back((std::uint32_t{colours[i].red} << 16) |
                          (std::uint32_t{colours[i].green} << 8) | colours[i].blue);
  }
  // All rows get their room at once, and each is then read straight into its place: row y starts
  // at y * width. Reading every row once suits a picture that is not interlaced.
  out.indices.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    png_read_row(png, out.indices.data() + static_cast<std::size_t>(y) * out.width, nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

// Lets a unique_ptr own the GIF. Closing also frees the frames and colour tables, so pointers
// taken from them last no longer than the Gif they came from.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using Gif = std::unique_ptr<GifFileType, GifCloser>;

// Reads the whole file into memory, with every frame in SavedImages. Null means that it could not
// be opened or decoded; on a decoding failure the early return closes the file through the
// deleter.
Gif readGif(const std::string& file) {
  int error = 0;
  Gif gif(DGifOpenFileName(file.c_str(), &error));
  if (gif && DGifSlurp(gif.get()) != GIF_OK) return nullptr;
  return gif;
}

std::vector<std::uint32_t> colourTable(const ColorMapObject* map) {
  std::vector<std::uint32_t> colours;
  // A null map gives an empty list, so a GIF without a global table fails the comparison of
  // colours instead of crashing the test.
  for (int i = 0; map != nullptr && i < map->ColorCount; ++i) {
    const GifColorType c = map->Colors[i];
    colours.push_back((std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue);
  }
  return colours;
}

// The count of the NETSCAPE2.0 loop block, or -1 when the GIF has none.
int loopBlockCount(const GifFileType* gif) {
  // giflib keeps the extensions that come before an image with that image, so the loop block is
  // looked for among the blocks of the images.
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    // The name and the count are two neighbouring blocks, hence the look ahead by one and the
    // bound of b + 1.
    for (int b = 0; b + 1 < image.ExtensionBlockCount; ++b) {
      const ExtensionBlock& block = image.ExtensionBlocks[b];
      const ExtensionBlock& sub = image.ExtensionBlocks[b + 1];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0" &&
          sub.ByteCount == 3 && sub.Bytes[0] == 1) {
        // The count is stored low byte first: the bytes FF FF give 255 + 255 * 256 = 65535.
        return sub.Bytes[1] | (sub.Bytes[2] << 8);
      }
    }
  }
  return -1;
}

// ---- the GIF ----

TEST_F(ExportTest, GifFramesAreThePanelInsidesInOrderWithCarriedDelays) {
  // A panel inside is 59 pixels square, so scale 2 makes frames of 118 by 118. The 25 ms are
  // chosen to fall between two whole hundredths of a second.
  ASSERT_EQ(runExport({"--gif", path("out.gif"), "--panels", "3-7", "--scale", "2", "--frame-ms",
                       "25", "--palette", "0", "--background", "9"}),
            0);
  const Gif gif = readGif(path("out.gif"));
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(gif->SWidth, 118);
  EXPECT_EQ(gif->SHeight, 118);
  // Exactly the four colours in use: light blue background, then green, red, brown.
  EXPECT_EQ(colourTable(gif->SColorMap),
            (std::vector<std::uint32_t>{0x5555FF, 0x00AA00, 0xAA0000, 0xAA5500}));
  ASSERT_EQ(gif->ImageCount, 5);

  // The totals 2.5, 5, 7.5, 10 and 12.5 round to 3, 5, 8, 10 and 13, and each delay is the
  // difference between neighbours.
  const int expectedDelays[5] = {3, 2, 3, 2, 3};  // 25 ms each: 2.5 hundredths, carried
  for (int frame = 0; frame < 5; ++frame) {
    const int panel = 3 + frame;
    const SavedImage& image = gif->SavedImages[frame];
    SCOPED_TRACE("panel " + std::to_string(panel));
    ASSERT_EQ(image.ImageDesc.Width, 118);
    ASSERT_EQ(image.ImageDesc.Height, 118);
    // No table of its own means that the frame uses the global one, so its raster bytes index the
    // four colours checked above and can be compared with colour numbers.
    EXPECT_EQ(image.ImageDesc.ColorMap, nullptr);
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), frame, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, expectedDelays[frame]);

    auto at = [&](int x, int y) { return int{image.RasterBits[y * 118 + x]}; };
    // The corner markers prove the cut is the inside, not the frame.
    EXPECT_EQ(at(0, 0), 1);
    // At scale 2 the corner pixel (0, 0) covers output columns and rows 0 and 1. In the same way
    // 117 is the last output pixel of source pixel 58.
    EXPECT_EQ(at(1, 1), 1);
    EXPECT_EQ(at(117, 117), 2);
    int barPixels = 0;
    // Panel n is marked with a bar 3 * n pixels wide on inside row n. Doubled, panel 3 has its bar
    // on output row 6 with 18 pixels, so a frame taken from the wrong panel gives a wrong count.
    for (int x = 0; x < 118; ++x) barPixels += at(x, 2 * panel) == 3 ? 1 : 0;
    EXPECT_EQ(barPixels, 2 * 3 * panel);
    int mismatches = 0;
    for (int y = 0; y < 118; ++y) {
      // Dividing by the scale leads from an output pixel back to the source pixel whose block it
      // belongs to.
      for (int x = 0; x < 118; ++x) mismatches += at(x, y) != panelPixel(panel, x / 2, y / 2);
    }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST_F(ExportTest, GifLoopOptionCountsPlaysInAll) {
  // The option counts plays in all while the block counts repeats after the first: 2 plays are
  // stored as 1, and 65536 plays as 65535, the most its two bytes hold. A stored 0 means endless,
  // so a single play is expressed by leaving the block out.
  struct Case {
    std::vector<std::string> args;
    int blockCount;  // -1: no loop block, the GIF plays once
  };
  const Case cases[] = {
      {{}, 0},
      {{"--loop", "0"}, 0},
      {{"--loop", "1"}, -1},
      {{"--loop", "2"}, 1},
      {{"--loop", "65536"}, 65535},
  };
  for (const Case& c : cases) {
    std::string context = "--loop";
    for (const auto& a : c.args) context += " " + a;
    std::vector<std::string> args = {"--gif", path("loop.gif"), "--panels", "1-2"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The cases write the same file one after another, so each run also has to replace the output
    // of the one before.
    ASSERT_EQ(runExport(args), 0) << context;
    const Gif gif = readGif(path("loop.gif"));
    ASSERT_NE(gif, nullptr) << context;
    EXPECT_EQ(gif->ImageCount, 2) << context;
    EXPECT_EQ(loopBlockCount(gif.get()), c.blockCount) << context;
  }
}

TEST(FrameDelays, CarryTheRoundingErrorFromFrameToFrame) {
  struct Case {
    int frameMs;
    std::vector<int> delaysCs;
  };
  // For 33 ms the totals 3.3, 6.6, 9.9, 13.2, 16.5 and 19.8 round to 3, 7, 10, 13, 17 and 20,
  // which gives the delays 3, 4, 3, 3, 4, 3. Halves round up, as 125 ms shows: 12.5 becomes 13 and
  // the next frame gets 12.
  const Case cases[] = {
      {100, {10, 10, 10}},      {20, {2, 2, 2}},     {25, {3, 2, 3, 2}},
      {33, {3, 4, 3, 3, 4, 3}}, {125, {13, 12, 13}},
  };
  for (const Case& c : cases) {
    // The number of frames is taken from the expected list, so a case is extended by lengthening
    // that list alone.
    EXPECT_EQ(frameDelaysCs(std::vector<int>(c.delaysCs.size(), c.frameMs)), c.delaysCs)
        << c.frameMs << " ms";
  }
  // Over a long run the total stays within half a hundredth of the asked time.
  int total = 0;
  // Fourteen frames of 33 ms last 46.2 hundredths. Rounding each one alone would give 14 * 3 = 42
  // and lose over four hundredths.
  for (const int d : frameDelaysCs(std::vector<int>(14, 33))) total += d;
  EXPECT_EQ(total, 46);  // 462 ms
}

// ---- the PNG of the screen ----

TEST_F(ExportTest, PngIsTheWholeScreenInBlocksOfTheScale) {
  // With the aspect option a screen pixel becomes a block 5 wide and 6 high, so 320 by 200 grows
  // to 1600 by 1200, which is 4:3. A scale multiplies both sides of that block.
  struct Case {
    std::vector<std::string> args;
    int blockWidth;
    int blockHeight;
  };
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
    const DecodedPng png = readIndexedPng(path("screen.png"));
    ASSERT_EQ(png.width, 320 * c.blockWidth) << context;
    ASSERT_EQ(png.height, 200 * c.blockHeight) << context;
    // Red background, then palette 1: cyan, magenta, light grey.
    EXPECT_EQ(png.palette, (std::vector<std::uint32_t>{0xAA0000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}))
        << context;
    // The edit cell inside, colour 2, starts at (131, 71).
    EXPECT_EQ(png.at(131 * c.blockWidth, 71 * c.blockHeight), 2) << context;
    // One output pixel to the left belongs to screen pixel (130, 71), which has colour 0. The pair
    // of checks pins the block edge to the exact column at each scale.
    EXPECT_EQ(png.at(131 * c.blockWidth - 1, 71 * c.blockHeight), 0) << context;
    int mismatches = 0;
    for (int y = 0; y < png.height; ++y) {
      for (int x = 0; x < png.width; ++x) {
        // The whole division takes all pixels of a block to the same screen pixel, so a block that
        // is not of one colour counts as a mismatch.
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
  // The longer side takes the whole square and the other is rounded: 200 by 320 in 100 gives a
  // width of 62.5, so 63, and 826 by 59 in 128 gives a height of 9.14, so 9. Small pictures are
  // enlarged too, as 320 by 200 in 640 shows.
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
  // Black and one full primary for each number, so the share of a source pixel can be read from
  // the matching channel of the result.
  const std::vector<Rgb> palette = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};
  struct Case {
    const char* context;
    IndexedImage picture;
    int side;
    std::vector<Rgb> expected;
  };
  // Three pixels into two: each new pixel covers one and a half old ones, the left one all of the
  // red and half of the green. That is 2/3 and 1/3 of 255, or 0xAA and 0x55. When halving, black
  // and red average to 127.5, which rounds up to 0x80.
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
  // Only the pixels are compared; the fitted size shows through their number. The 5 by 3 picture
  // in a square of 4 becomes 4 by 2, hence its eight values.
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
  // The fit starts from the picture as the other options make it: with the aspect option from 1600
  // by 1200, so 512 wide gives 384 high, while a scale of 3 keeps the proportions of 320 by 200.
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
    // libpng's simplified reader needs the version set and the rest of the struct zeroed before it
    // begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path("thumb.png").c_str())) << c.args[1];
    // This looks at the format found in the file, so it has to come before the next line, which
    // overwrites the field with the format wanted for the decoded pixels.
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u) << c.args[1];
    image.format = PNG_FORMAT_RGB;
    // The size macro works from the format, so the buffer can be sized only once that is set: 128
    // * 80 * 3 = 30720 bytes for the first case.
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << c.args[1];
    EXPECT_EQ(static_cast<int>(image.width), c.width) << c.args[1];
    EXPECT_EQ(static_cast<int>(image.height), c.height) << c.args[1];
    // The middle of the thumbnail shows the middle of the screen, which lies in the edit cell. At
    // 32 by 20 this is pixel (16, 10), which stands for screen pixels 160 to 169 by 100 to 109.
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
  // Rect corners are inclusive, hence the <= in both loops. The frame around the inside is left as
  // it was.
  const auto clearInside = [](GraphicsMemory& memory, Rect inside) {
    for (int y = inside.y1; y <= inside.y2; ++y)
      for (int x = inside.x1; x <= inside.x2; ++x) memory.setPixel(x, y, 0);
  };
  // The three screens are made one from another, each with one thing less to show: first just
  // panel 6 and the edit cell, then the edit cell, then the frames alone. The order of the copies
  // matters.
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
    Rect shown;
    int side;
    int width, height;
  };
  // Inclusive corners again: 319 and 199 are the last column and row, which makes the width 320
  // and the height 200.
  const Rect wholeScreen{0, 0, 319, 199};
  const Case cases[] = {
      {"one marked panel", &onePanel, panelInside(tables_, 6), 128, 128, 128},
      {"one marked panel, its own size", &onePanel, panelInside(tables_, 6), 59, 59, 59},
      {"one marked panel, shrunk", &onePanel, panelInside(tables_, 6), 24, 24, 24},
      {"every panel marked: the first", &memory_, panelInside(tables_, 1), 128, 128, 128},
      {"no panel: the edit cell", &editCellOnly, kEditCellInside, 100, 100, 100},
      {"nothing drawn: the screen", &framesOnly, wholeScreen, 128, 128, 80},
  };
  for (const Case& c : cases) {
    // The file name stays the same while its contents change, so the comparison below uses the
    // case's own screen rather than memory_.
    writeBytes("anim.cwl", encodeScreenImage(c.screen->bytes()));
    ASSERT_EQ(runExport({"--thumbnail", path("thumb.png"), "--size", std::to_string(c.side)}), 0)
        << c.context;
    const DecodedPng png = readIndexedPng(path("thumb.png"));
    ASSERT_EQ(png.width, c.width) << c.context;
    ASSERT_EQ(png.height, c.height) << c.context;
    EXPECT_EQ(png.palette, (std::vector<std::uint32_t>{0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}))
        << c.context;
    int mismatches = 0;
    for (int y = 0; y < png.height; ++y) {
      for (int x = 0; x < png.width; ++x) {
        // Each output pixel takes the nearest source pixel, rounded down, and no colours are
        // mixed. For 59 pixels shown in 128 the last column gives 127 * 59 / 128 = 58, which is
        // still inside.
        const int sourceX = c.shown.x1 + x * c.shown.width() / png.width;
        const int sourceY = c.shown.y1 + y * c.shown.height() / png.height;
        mismatches += png.at(x, y) != c.screen->pixel(sourceX, sourceY);
      }
    }
    EXPECT_EQ(mismatches, 0) << c.context;
  }
  // Panel 6's marks: its corners and its bar on inside row 6 come through.
  writeBytes("anim.cwl", encodeScreenImage(onePanel.bytes()));
  // At side 59 a panel inside is shown at its own size, so output positions are inside positions.
  ASSERT_EQ(runExport({"--thumbnail", path("thumb.png"), "--size", "59"}), 0);
  const DecodedPng own = readIndexedPng(path("thumb.png"));
  EXPECT_EQ(own.at(0, 0), 1);
  EXPECT_EQ(own.at(58, 58), 2);
  // Panel 6 has a bar of 3 * 6 = 18 pixels starting in column 1, so column 18 is its last and
  // column 19 is empty again.
  EXPECT_EQ(own.at(18, 6), 3);
  EXPECT_EQ(own.at(19, 6), 0);
}

// ---- the sprite sheet ----

TEST_F(ExportTest, SheetPutsThePanelInsidesSideBySide) {
  ASSERT_EQ(runExport({"--sheet", path("sheet.png"), "--panels", "13-14", "--scale", "3"}), 0);
  const DecodedPng png = readIndexedPng(path("sheet.png"));
  ASSERT_EQ(png.width, 2 * 59 * 3);
  ASSERT_EQ(png.height, 59 * 3);
  EXPECT_EQ(png.palette.size(), 4u);
  for (int k = 0; k < 2; ++k) {
    const int panel = 13 + k;
    // 177 is 59 * 3, the width of one scaled panel. The panels touch, so the second starts right
    // where the first ends.
    const int left = k * 177;
    SCOPED_TRACE("panel " + std::to_string(panel));
    EXPECT_EQ(png.at(left, 0), 1);
    EXPECT_EQ(png.at(left + 176, 176), 2);
    int mismatches = 0;
    for (int y = 0; y < 177; ++y) {
      for (int x = 0; x < 177; ++x) {
        mismatches += png.at(left + x, y) != panelPixel(panel, x / 3, y / 3);
      }
    }
    EXPECT_EQ(mismatches, 0);
  }

  // Without --panels the sheet holds all fourteen.
  ASSERT_EQ(runExport({"--sheet", path("all.png")}), 0);
  const DecodedPng all = readIndexedPng(path("all.png"));
  EXPECT_EQ(all.width, 14 * 59);
  EXPECT_EQ(all.height, 59);
  // Panel 14 starts at column 13 * 59 = 767. Its bar begins one pixel further in, so this pair of
  // checks shows the panel neither shifted nor cut.
  EXPECT_EQ(all.at(13 * 59, 14), 0);
  EXPECT_EQ(all.at(13 * 59 + 1, 14), 3);  // panel 14's bar lies on its row 14
}

// ---- times, transparency, WebP, APNG, reels and sheets for engines ----

// Colour numbers of panel `panel` of `screen`, each pixel a scale x scale block, row by row.
std::vector<int> scaledPanel(const GraphicsMemory& screen, const FixedTables& tables, int panel,
                             int scale) {
  // This is the expected picture, built from screen memory without the export code. The loops run
  // over output pixels: at scale 2 a panel gives 118 * 118 = 13924 numbers.
  const Rect inside = panelInside(tables, panel);
  std::vector<int> out;
  for (int y = 0; y < inside.height() * scale; ++y) {
    for (int x = 0; x < inside.width() * scale; ++x) {
      out.push_back(screen.pixel(inside.x1 + x / scale, inside.y1 + y / scale));
    }
  }
  return out;
}

// The marked screen with every colour number of the panel insides moved up by one, so that each
// frame also says which file it came from.
GraphicsMemory shiftedScreen(const GraphicsMemory& marked, const FixedTables& tables) {
  // Colour 3 wraps round to 0, so the same panel differs between the two screens at every pixel of
  // its inside. The frames and the edit cell stay equal.
  GraphicsMemory shifted = marked;
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    const Rect r = panelInside(tables, panel);
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) shifted.setPixel(x, y, (marked.pixel(x, y) + 1) % 4);
    }
  }
  return shifted;
}

// A file that cannot be opened gives an empty vector, which the callers notice when they decode
// it.
std::vector<std::uint8_t> readFileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Palette 1 on black: what colour numbers 0..3 show.
constexpr std::array<std::uint32_t, 4> kColours = {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};

// A frame a viewer shows, as RGBA bytes, turned back into colour numbers; -1 for a transparent
// pixel, -2 for a colour that is none of the four.
std::vector<int> colourNumbers(const std::uint8_t* rgba, std::size_t pixels) {
  std::vector<int> out;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* p = rgba + i * 4;
    // Transparency is decided before the colour, so the colour bytes beneath a fully clear pixel
    // do not matter.
    if (p[3] == 0) {
      out.push_back(-1);
      continue;
    }
    const std::uint32_t rgb = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    const auto found = std::find(kColours.begin(), kColours.end(), rgb);
    // Just an exact match at full opacity counts: the bytes AA 00 AA FF give 2, while a half-clear
    // pixel or a slightly altered colour gives -2. Output that had lost precision would therefore
    // not pass.
    out.push_back(
        p[3] == 0xFF && found != kColours.end() ? static_cast<int>(found - kColours.begin()) : -2);
  }
  return out;
}

// Colour 0 where the picture is transparent.
std::vector<int> clearedZero(std::vector<int> frame) {
  for (int& c : frame) c = c == 0 ? -1 : c;
  return frame;
}

// Adds b.cwl beside anim.cwl, so that tests joining several files can tell from the pixels which
// one a frame came from.
class AnimatedExportTest : public ExportTest {
 protected:
  // The shifted screen is derived from memory_, so the parent's set-up has to be finished first.
  void SetUp() override {
    ExportTest::SetUp();
    shifted_ = shiftedScreen(memory_, tables_);
    writeBytes("b.cwl", encodeScreenImage(shifted_.bytes()));
  }
  // The frame panel `panel` of a.cwl ("anim") or b.cwl gives.
  std::vector<int> frameOf(char file, int panel, int scale) const {
    // 'a' selects the marked screen and any other letter the shifted one.
    return scaledPanel(file == 'a' ? memory_ : shifted_, tables_, panel, scale);
  }
  GraphicsMemory shifted_;
};

// endMs is the time at which the frame stops being shown, counted from the start of the animation,
// so a frame's own duration is the difference from the one before.
struct WebpFrame {
  std::vector<int> colours;
  int endMs = 0;
};
struct DecodedWebp {
  int width = 0;
  int height = 0;
  int loopCount = -1;
  std::vector<WebpFrame> frames;
};

// Through libwebp's demuxer and animation decoder, as a browser shows it.
DecodedWebp readWebp(const std::string& file) {
  // WebPData merely points at these bytes and the decoder goes on reading them frame by frame.
  // They are declared before the decoder and so outlive it.
  const std::vector<std::uint8_t> bytes = readFileBytes(file);
  const WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  // Fills in the defaults, so the colour mode has to be set after it.
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(
      WebPAnimDecoderNew(&data, &options), &WebPAnimDecoderDelete);
  DecodedWebp out;
  WebPAnimInfo info;
  // Data that libwebp refuses gives a result without frames and with a loop count of -1, which the
  // test's checks then reject.
  if (!decoder || WebPAnimDecoderGetInfo(decoder.get(), &info) == 0) return out;
  out.width = static_cast<int>(info.canvas_width);
  out.height = static_cast<int>(info.canvas_height);
  out.loopCount = static_cast<int>(info.loop_count);
  while (WebPAnimDecoderHasMoreFrames(decoder.get()) != 0) {
    // The pixels belong to the decoder and the next call reuses them, so they are turned into
    // colour numbers at once. Each frame comes as the full canvas, already combined with the ones
    // before.
    std::uint8_t* rgba = nullptr;
    int endMs = 0;
    if (WebPAnimDecoderGetNext(decoder.get(), &rgba, &endMs) == 0) return DecodedWebp{};
    out.frames.push_back(
        {colourNumbers(rgba, static_cast<std::size_t>(out.width) * out.height), endMs});
  }
  return out;
}

TEST_F(AnimatedExportTest, WebpFramesTimesLoopAndTransparencyReadBackByTheDemuxer) {
  struct Case {
    std::vector<std::string> args;
    bool transparent;
    int loopCount;
  };
  const Case cases[] = {
      {{}, false, 0},
      {{"--transparent", "--loop", "3"}, true, 3},
  };
  for (const Case& c : cases) {
    const bool clear = c.transparent;
    SCOPED_TRACE(clear ? "transparent" : "opaque");
    std::vector<std::string> args = {
        "--webp", path("out.webp"), "--panels", "3-7",         "--scale",
        "2",      "--frame-ms",     "40,65",    "--hold-last", "300"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(runExport(args), 0);
    const DecodedWebp webp = readWebp(path("out.webp"));
    EXPECT_EQ(webp.width, 118);
    EXPECT_EQ(webp.height, 118);
    EXPECT_EQ(webp.loopCount, c.loopCount);
    ASSERT_EQ(webp.frames.size(), 5u);
    // Five frames with the list 40,65 last 40, 65, 65, 65 and 65 ms, and the hold replaces the
    // last by 300. The running totals are the end times here.
    const int endsMs[5] = {40, 105, 170, 235, 535};
    for (int i = 0; i < 5; ++i) {
      const std::vector<int> expected = frameOf('a', 3 + i, 2);
      // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would try to print the two
      // pixel lists.
      EXPECT_TRUE(webp.frames[i].colours == (clear ? clearedZero(expected) : expected))
          << "frame " << i;
      EXPECT_EQ(webp.frames[i].endMs, endsMs[i]) << "frame " << i;
    }
  }
}

// ---- APNG, its chunks read by hand ----

struct PngChunk {
  // data is the chunk's contents alone, and crcGood tells whether the stored checksum agrees with
  // type and contents.
  std::string type;
  std::vector<std::uint8_t> data;
  bool crcGood = false;
};

// PNG stores numbers with the high byte first: 00 00 00 3B is 59. Four readable bytes must follow
// p.
std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

std::vector<PngChunk> pngChunks(const std::vector<std::uint8_t>& png) {
  std::vector<PngChunk> chunks;
  // The walk starts after the 8-byte signature. A chunk takes 12 bytes besides its contents: 4
  // each for length, type and checksum. It stops at a chunk that would run past the end, so a file
  // cut short shows up as a missing IEND.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = be32(&png[at]);
    if (at + 12 + length > png.size()) break;
    PngChunk chunk;
    chunk.type.assign(reinterpret_cast<const char*>(&png[at + 4]), 4);
    chunk.data.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                      png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    // The checksum covers the type and the contents but not the length, so it starts 4 bytes into
    // the chunk and spans length + 4.
    chunk.crcGood = crc32(0, &png[at + 4], length + 4) == be32(&png[at + 8 + length]);
    chunks.push_back(std::move(chunk));
    at += 12 + length;
  }
  return chunks;
}

void putChunk(std::vector<std::uint8_t>& png, const std::string& type,
              const std::vector<std::uint8_t>& data) {
  const auto put32 = [&png](std::uint32_t v) {
    // Writes the high byte first, the reverse of be32.
    for (int shift = 24; shift >= 0; shift -= 8)
      png.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  put32(static_cast<std::uint32_t>(data.size()));
  // Marks where the type begins, after the length has been written, so that the checksum takes in
  // type and contents. Empty contents are fine: IEND becomes 12 bytes with a length of 0.
  const std::size_t from = png.size();
  png.insert(png.end(), type.begin(), type.end());
  png.insert(png.end(), data.begin(), data.end());
  put32(static_cast<std::uint32_t>(crc32(0, &png[from], static_cast<uInt>(png.size() - from))));
}

TEST_F(AnimatedExportTest, ApngChunksHoldEveryFrameAndViewersWithoutThemShowTheFirst) {
  // Three times for four frames: the last is repeated, so the frames take 25, 40, 1500 and 1500
  // ms.
  ASSERT_EQ(runExport({"--apng", path("out.png"), "--panels", "5-8", "--frame-ms", "25,40,1500",
                       "--loop", "2", "--transparent"}),
            0);
  // A plain PNG reader shows the first frame, with colour 0 clear.
  const DecodedPng still = readIndexedPng(path("out.png"));
  ASSERT_EQ(still.width, 59);
  EXPECT_EQ(std::vector<int>(still.indices.begin(), still.indices.end()), frameOf('a', 5, 1));

  const std::vector<PngChunk> chunks = pngChunks(readFileBytes(path("out.png")));
  // Makes sure that the entries looked at next exist before they are indexed.
  ASSERT_GE(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "acTL");
  EXPECT_EQ(chunks.back().type, "IEND");
  ASSERT_EQ(chunks[1].data.size(), 8u);
  EXPECT_EQ(be32(&chunks[1].data[0]), 4u);  // frames
  EXPECT_EQ(be32(&chunks[1].data[4]), 2u);  // plays
  std::vector<std::uint8_t> palette;
  std::vector<std::uint8_t> alphas;
  // Each frame: its fcTL, then its image data (IDAT for the first, fdAT after).
  struct Frame {
    // control is the whole fcTL chunk, and data the frame's compressed pixels joined from however
    // many chunks carry them.
    std::vector<std::uint8_t> control;
    std::vector<std::uint8_t> data;
    std::string dataType;
  };
  std::vector<Frame> frames;
  // fcTL and fdAT share one run of numbers, while IDAT has none. With one data chunk a frame, the
  // first fcTL is 0, the second 1, its fdAT 2, the third fcTL 3, and so on.
  std::uint32_t sequence = 0;
  for (const PngChunk& chunk : chunks) {
    EXPECT_TRUE(chunk.crcGood) << chunk.type;
    if (chunk.type == "PLTE") palette = chunk.data;
    if (chunk.type == "tRNS") alphas = chunk.data;
    if (chunk.type == "fcTL") {
      ASSERT_EQ(chunk.data.size(), 26u);
      EXPECT_EQ(be32(&chunk.data[0]), sequence++);
      frames.push_back({chunk.data, {}, ""});
    }
    if (chunk.type == "IDAT" || chunk.type == "fdAT") {
      ASSERT_FALSE(frames.empty()) << "image data before its fcTL";
      std::size_t skip = 0;
      // An fdAT chunk opens with its 4-byte sequence number, and what follows is the same kind of
      // data as in IDAT. Those 4 bytes must be dropped, or the rebuilt PNG below would not
      // decompress.
      if (chunk.type == "fdAT") {
        EXPECT_EQ(be32(&chunk.data[0]), sequence++);
        skip = 4;
      }
      frames.back().dataType = chunk.type;
      frames.back().data.insert(frames.back().data.end(),
                                chunk.data.begin() + static_cast<std::ptrdiff_t>(skip),
                                chunk.data.end());
    }
  }
  EXPECT_EQ(palette,
            (std::vector<std::uint8_t>{0, 0, 0, 0, 0xAA, 0xAA, 0xAA, 0, 0xAA, 0xAA, 0xAA, 0xAA}));
  // A tRNS chunk may be shorter than the palette, and entries it does not mention are opaque. One
  // zero byte thus clears colour 0 and leaves the other three alone.
  EXPECT_EQ(alphas, (std::vector<std::uint8_t>{0}));
  ASSERT_EQ(frames.size(), 4u);
  const int delays[4][2] = {{1, 40}, {1, 25}, {3, 2}, {3, 2}};  // 25 ms, 40 ms, then 1.5 s
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const std::vector<std::uint8_t>& c = frames[i].control;
    // After the sequence number, fcTL holds width, height, x and y offset in 4 bytes each, then
    // the two halves of the delay in 2 bytes each, then one byte each for dispose and blend. Every
    // frame covers the full 59 by 59 canvas.
    EXPECT_EQ(be32(&c[4]), 59u);
    EXPECT_EQ(be32(&c[8]), 59u);
    EXPECT_EQ(be32(&c[12]), 0u);
    EXPECT_EQ(be32(&c[16]), 0u);
    EXPECT_EQ((c[20] << 8) | c[21], delays[i][0]);
    EXPECT_EQ((c[22] << 8) | c[23], delays[i][1]);
    EXPECT_EQ(c[24], 0);  // dispose: none
    EXPECT_EQ(c[25], 0);  // blend: source, so colour 0 clears what was there
    EXPECT_EQ(frames[i].dataType, i == 0 ? "IDAT" : "fdAT");
    // The frame's data made into a PNG of its own, which libpng then decodes.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The header can be reused because each frame has the size of the whole picture. The tRNS
    // chunk is left out, since this check reads palette numbers, which transparency does not
    // alter.
    putChunk(png, "IHDR", chunks[0].data);
    putChunk(png, "PLTE", palette);
    putChunk(png, "IDAT", frames[i].data);
    putChunk(png, "IEND", {});
    writeBytes("frame.png", png);
    const DecodedPng decoded = readIndexedPng(path("frame.png"));
    EXPECT_EQ(std::vector<int>(decoded.indices.begin(), decoded.indices.end()),
              frameOf('a', 5 + i, 1));
  }
}

TEST(ApngDelay, FractionsReduceAndFallBackToHundredths) {
  struct Case {
    int ms;
    DelayFraction fraction;
  };
  // A delay is ms / 1000 in lowest terms, and each half has to fit 16 bits. 65535/1000 reduces to
  // 13107/200 and fits; 65537/1000 cannot be reduced and is too large, so it becomes hundredths,
  // 6553.7 rounded to 6554.
  const Case cases[] = {
      {100, {1, 10}},        {25, {1, 40}},         {33, {33, 1000}},     {1500, {3, 2}},
      {65535, {13107, 200}}, {655350, {13107, 20}}, {65537, {6554, 100}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(delayFraction(c.ms), c.fraction) << c.ms << " ms";
  }
}

// ---- GIF times and transparency ----

TEST_F(AnimatedExportTest, GifTakesATimeForEachFrameAndClearsTransparentFrames) {
  // The rounded running totals are 10, 36, 38, 41 and 91, so the two equal frames of 25 ms get
  // delays of 2 and 3.
  ASSERT_EQ(runExport({"--gif", path("out.gif"), "--panels", "1-5", "--frame-ms", "100,255,25",
                       "--hold-last", "500", "--transparent"}),
            0);
  const Gif gif = readGif(path("out.gif"));
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(gif->ImageCount, 5);
  // 100, 255, 25, 25, 500 ms: running totals 10, 35.5, 38, 40.5, 90.5 hundredths, rounded.
  const int delaysCs[5] = {10, 26, 2, 3, 50};
  for (int i = 0; i < 5; ++i) {
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), i, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, delaysCs[i]) << "frame " << i;
    EXPECT_EQ(control.TransparentColor, 0) << "frame " << i;
    // Cleared before the next frame, so no earlier frame shows through colour 0.
    EXPECT_EQ(control.DisposalMode, DISPOSE_BACKGROUND) << "frame " << i;
  }
  // Without --transparent nothing is transparent, and frames stay for the next to cover.
  ASSERT_EQ(runExport({"--gif", path("out.gif"), "--panels", "1-2"}), 0);
  const Gif opaque = readGif(path("out.gif"));
  ASSERT_NE(opaque, nullptr);
  GraphicsControlBlock control{};
  ASSERT_EQ(DGifSavedExtensionToGCB(opaque.get(), 1, &control), GIF_OK);
  EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR);
  EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
}

TEST(FrameTimes, AListOneAFrameTheLastRepeatedThenTheHold) {
  struct Case {
    int frames;
    std::vector<int> list;
    std::optional<int> hold;
    std::vector<int> expected;  // empty: refused
  };
  // The hold replaces the last frame's time and does not add a frame, as the case with a single
  // frame shows. More times than frames are refused rather than dropped.
  const Case cases[] = {
      {3, {100}, std::nullopt, {100, 100, 100}},
      {4, {100, 300}, std::nullopt, {100, 300, 300, 300}},
      {3, {100, 200, 300}, std::nullopt, {100, 200, 300}},
      {3, {100}, 900, {100, 100, 900}},
      {1, {100}, 900, {900}},
      {2, {100, 200, 300}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    const Result<std::vector<int>> times = frameTimesMs(c.frames, c.list, c.hold);
    // An empty list stands for a refusal. The message compared here belongs to the one refused
    // case, 3 times for 2 frames, so another such case would need a text of its own.
    if (c.expected.empty()) {
      ASSERT_FALSE(times) << c.frames << " frames";
      EXPECT_EQ(times.problem().text, "--frame-ms gives 3 times for 2 frames");
    } else {
      ASSERT_TRUE(times) << c.frames << " frames";
      EXPECT_EQ(*times, c.expected) << c.frames << " frames";
    }
  }
}

// ---- transparency in still pictures ----

TEST_F(AnimatedExportTest, TransparentStillPicturesClearColourZeroOnly) {
  // The same file is read twice, once as RGBA and once as palette numbers. The numbers say which
  // pixels are colour 0, so no separate expected picture is needed for the three kinds of output.
  for (const char* option : {"--png", "--sheet", "--thumbnail"}) {
    ASSERT_EQ(runExport({option, path("t.png"), "--transparent"}), 0) << option;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path("t.png").c_str())) << option;
    // Asking for RGBA has libpng turn the palette's transparency into an alpha byte for each
    // pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << option;
    const DecodedPng indexed = readIndexedPng(path("t.png"));
    const std::vector<int> colours = colourNumbers(rgba.data(), rgba.size() / 4);
    int mismatches = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
      mismatches += colours[i] != (indexed.indices[i] == 0 ? -1 : indexed.indices[i]);
    }
    EXPECT_EQ(mismatches, 0) << option;
    // Guards the comparison above: a picture without any colour 0 would match and yet prove
    // nothing about transparency.
    EXPECT_NE(std::count(colours.begin(), colours.end(), -1), 0) << option;
  }
}

// ---- reels ----

TEST_F(AnimatedExportTest, ReelsJoinTheRangesOfSeveralFilesInOrder) {
  // Each file's own range, the rest taking --panels; a file may come back.
  ASSERT_EQ(runExportOf({path("b.cwl") + ":2-4", path("anim.cwl") + ":14", path("b.cwl"),
                         "--panels", "1-2", "--gif", path("reel.gif")}),
            0);
  const Gif gif = readGif(path("reel.gif"));
  ASSERT_NE(gif, nullptr);
  // Three frames from the first range, one from the second, and two from the third file, which has
  // no range of its own. Panel 2 of b.cwl appears twice, so repeated frames have to be kept.
  const std::pair<char, int> expected[] = {{'b', 2},  {'b', 3}, {'b', 4},
                                           {'a', 14}, {'b', 1}, {'b', 2}};
  ASSERT_EQ(gif->ImageCount, 6);
  for (int i = 0; i < 6; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const std::vector<int> pixels(image.RasterBits, image.RasterBits + 59 * 59);
    EXPECT_EQ(pixels, frameOf(expected[i].first, expected[i].second, 1)) << "frame " << i;
  }
}

TEST_F(AnimatedExportTest, SheetJsonRectanglesAreWhereTheFramesAre) {
  // Six frames in four columns take two rows. At scale 2, with 3 pixels of padding between cells
  // but none around the edge, the sheet is 481 by 239.
  ASSERT_EQ(runExportOf({path("anim.cwl") + ":13-14", path("b.cwl") + ":2-4", path("b.cwl") + ":3",
                         "--sheet", path("s.png"), "--columns", "4", "--padding", "3", "--scale",
                         "2", "--json", path("s.json"), "--frame-ms", "80", "--hold-last", "400"}),
            0);
  const DecodedPng sheet = readIndexedPng(path("s.png"));
  ASSERT_EQ(sheet.width, 4 * 118 + 3 * 3);
  ASSERT_EQ(sheet.height, 2 * 118 + 3);
  const auto json = nlohmann::ordered_json::parse(readFileBytes(path("s.json")));
  const std::pair<char, int> sources[] = {{'a', 13}, {'a', 14}, {'b', 2},
                                          {'b', 3},  {'b', 4},  {'b', 3}};
  // Frame names are the keys of a JSON object and have to differ, so the second use of panel 3 of
  // b.cwl carries a number.
  const char* names[] = {"anim.cwl:13", "anim.cwl:14", "b.cwl:2",
                         "b.cwl:3",     "b.cwl:4",     "b.cwl:3 #2"};
  ASSERT_EQ(json["frames"].size(), 6u);
  // One entry for each sheet pixel, set to 1 where a frame's rectangle lies. What stays 0 is
  // padding or an unused cell.
  std::vector<int> covered(static_cast<std::size_t>(sheet.width) * sheet.height, 0);
  const auto index = [](int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  };
  int i = 0;
  // The ordered JSON type keeps the keys in the order of the file, which is what lets i run along
  // with names and sources.
  for (const auto& [name, frame] : json["frames"].items()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(name, names[i]);
    const int x = frame["frame"]["x"];
    const int y = frame["frame"]["y"];
    // Cells are 118 + 3 = 121 pixels apart. Frame 5 is in column 1 of row 1, at (121, 121).
    EXPECT_EQ(x, (i % 4) * 121);
    EXPECT_EQ(y, (i / 4) * 121);
    EXPECT_EQ(frame["frame"]["w"], 118);
    EXPECT_EQ(frame["frame"]["h"], 118);
    EXPECT_EQ(frame["sourceSize"], (nlohmann::ordered_json{{"w", 118}, {"h", 118}}));
    // The hold applies to the last frame of the whole sheet, not to the last one of each file.
    EXPECT_EQ(frame["duration"], i == 5 ? 400 : 80);
    const std::vector<int> expected = frameOf(sources[i].first, sources[i].second, 2);
    int mismatches = 0;
    for (int v = 0; v < 118; ++v) {
      for (int u = 0; u < 118; ++u) {
        // The expected frame is indexed with its own width of 118, the sheet with the sheet's;
        // mixing up the two would shear the comparison.
        mismatches += sheet.at(x + u, y + v) != expected[index(u, v, 118)];
        covered[index(x + u, y + v, sheet.width)] = 1;
      }
    }
    EXPECT_EQ(mismatches, 0);
    ++i;
  }
  // Padding and the empty places are colour 0.
  int strayPixels = 0;
  // Besides the strips between the cells this takes in the last two places of the second row,
  // which have no frame.
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      strayPixels += covered[index(x, y, sheet.width)] == 0 && sheet.at(x, y) != 0;
    }
  }
  EXPECT_EQ(strayPixels, 0);
  const auto& meta = json["meta"];
  EXPECT_EQ(meta["image"], "s.png");
  EXPECT_EQ(meta["size"], (nlohmann::ordered_json{{"w", sheet.width}, {"h", sheet.height}}));
  EXPECT_EQ(meta["scale"], "2");
  // There is one tag for each file argument, named after the file without its extension. from and
  // to are inclusive frame positions in the sheet, not panel numbers, and b.cwl gets two tags
  // because it was given twice.
  const auto tags = nlohmann::ordered_json::parse(R"([
      {"name": "anim", "from": 0, "to": 1, "direction": "forward"},
      {"name": "b", "from": 2, "to": 4, "direction": "forward"},
      {"name": "b", "from": 5, "to": 5, "direction": "forward"}])");
  EXPECT_EQ(meta["frameTags"], tags);
}

// ---- bad input, through the real program ----

struct RunResult {
  // Stays -1 for a run that did not end by exiting normally, so it cannot be taken for a real exit
  // status.
  int status = -1;
  std::string errorText;
};

// Running from inside dir lets the arguments use bare file names, which the messages then repeat.
// args goes to the shell unquoted and is split at spaces.
RunResult runBinary(const fs::path& dir, const std::string& args, const fs::path& errorFile) {
  // A run that waits on a pipe is cut short rather than holding up the tests.
  const std::string command = "cd '" + dir.string() +
                              "' && timeout 20 '" CELWHEEL_BINARY "' export " + args +
                              " >/dev/null 2>'" + errorFile.string() + "'";
  // system returns a wait status and not the exit code, so it has to be taken apart first. A run
  // stopped by timeout exits with 124 and so fails a check for 0 or 2.
  const int raw = std::system(command.c_str());
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(errorFile);
  std::ostringstream text;
  text << in.rdbuf();
  result.errorText = text.str();
  return result;
}

TEST_F(ExportTest, BadInputGetsOneLineStatusTwoAndNoFile) {
  std::vector<std::uint8_t> shortFile = encodeScreenImage(memory_.bytes());
  // Leaves a complete header with just 100 bytes of picture behind it, so the fault lies in the
  // length and not in the header.
  shortFile.resize(kScreenImageHeaderBytes + 100);
  writeBytes("short.cwl", shortFile);
  writeBytes("tiny.cwl", {0xFD, 0x00, 0xB8});
  // A directory under the name of an output file; the loop below also checks that it stays empty.
  fs::create_directory(dir_ / "taken.gif");
  // Pipes on either side: reading must not wait for a writer, and writing must leave them pipes.
  ASSERT_EQ(mkfifo(path("in.fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(path("out.fifo").c_str(), 0600), 0);
  // The target is relative to the link's own directory, so the link leads to the pipe made just
  // before.
  fs::create_symlink("out.fifo", dir_ / "link.png");

  struct Case {
    const char* args;
  };
  // Many values lie one step outside a limit. 655351 ms is just above 65535 hundredths, the most a
  // GIF delay can hold, and 65536 plays, which a GIF accepts, are one too many for WebP's 16-bit
  // count. The six files at scale 8 ask for a sheet 6 * 14 * 59 * 8 = 39648 pixels wide.
  const Case cases[] = {
      {"missing.cwl --gif out.gif"},
      {"short.cwl --gif out.gif"},
      {"tiny.cwl --png out.png"},
      {". --png out.png"},
      {"anim.cwl --gif out.gif --panels 0-3"},
      {"anim.cwl --gif out.gif --panels 3-15"},
      {"anim.cwl --gif out.gif --panels 9-4"},
      {"anim.cwl --sheet out.png --panels 2-x"},
      {"anim.cwl --gif out.gif --frame-ms 19"},
      {"anim.cwl --gif out.gif --frame-ms 655351"},
      {"anim.cwl --gif out.gif --loop -1"},
      {"anim.cwl --gif out.gif --scale 0"},
      {"anim.cwl --gif out.gif --scale 9"},
      {"anim.cwl --png out.png --palette 2"},
      {"anim.cwl --png out.png --background 16"},
      {"anim.cwl --png out.png --colour 3"},
      {"anim.cwl --png out.png --panels 1-2"},
      {"anim.cwl --png out.png --loop 2"},
      {"anim.cwl --png out.png --fit 0"},
      {"anim.cwl --png out.png --fit 4097"},
      {"anim.cwl --gif out.gif --fit 128"},
      {"anim.cwl --gif out.gif --png out.png"},
      {"anim.cwl"},
      {"--gif out.gif"},
      {"anim.cwl --gif no-such-dir/out.gif"},
      {"anim.cwl --gif taken.gif"},
      {"in.fifo --png out.png"},
      {"/dev/zero --png out.png"},
      {"anim.cwl --png out.fifo"},
      {"anim.cwl --gif out.fifo"},
      {"anim.cwl --png link.png"},
      // Times, transparency and the new outputs.
      {"anim.cwl --gif out.gif --frame-ms 100,0"},
      {"anim.cwl --gif out.gif --frame-ms 100,fast"},
      {"anim.cwl --gif out.gif --frame-ms 100,,100"},
      {"anim.cwl --gif out.gif --panels 1-2 --frame-ms 100,100,100"},
      {"anim.cwl --gif out.gif --hold-last 10"},
      {"anim.cwl --sheet out.png --frame-ms 100"},
      {"anim.cwl --png out.png --transparent --fit 100"},
      {"anim.cwl --webp out.gif"},
      {"anim.cwl --apng out.webp"},
      {"anim.cwl --webp out.webp --loop 65536"},
      {"anim.cwl --webp out.webp --fit 100"},
      // Sheets and their layout.
      {"anim.cwl --sheet out.png --columns 0"},
      {"anim.cwl --png out.png --columns 2"},
      {"anim.cwl --gif out.gif --padding 2"},
      {"anim.cwl --sheet out.png --json out.png"},
      {"anim.cwl --gif out.gif --json out.json"},
      {"anim.cwl --sheet out.png --json out.json --fit 100"},
      {"anim.cwl anim.cwl anim.cwl anim.cwl anim.cwl anim.cwl --sheet out.png --scale 8"},
      // Reels: every file is checked before anything is written.
      {"anim.cwl missing.cwl --gif out.gif"},
      {"anim.cwl short.cwl --webp out.webp"},
      {"anim.cwl:1-3 tiny.cwl:2 --sheet out.png --json out.json"},
      {"anim.cwl:3-15 --gif out.gif"},
      {"anim.cwl:4-2 --apng out.png"},
      {"anim.cwl anim.cwl --png out.png"},
      {"anim.cwl:2 --thumbnail out.png"},
  };
  // Placed beside the directory and not in it, because the listing below must match exactly. For
  // the same reason the test removes it itself.
  const fs::path errorFile = dir_.string() + ".err";
  for (const Case& c : cases) {
    const RunResult run = runBinary(dir_, c.args, errorFile);
    EXPECT_EQ(run.status, 2) << c.args;
    // Searching backwards from position 0 can match at the start alone, so this checks that the
    // text begins with the prefix.
    EXPECT_EQ(run.errorText.rfind("celwheel export: ", 0), 0u) << c.args << ": " << run.errorText;
    EXPECT_EQ(std::count(run.errorText.begin(), run.errorText.end(), '\n'), 1) << c.args;
    // Nothing written: no output and no temporary file left behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory listing comes in no fixed order, so it is sorted before it is compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"anim.cwl", "in.fifo", "link.png", "out.fifo",
                                               "short.cwl", "taken.gif", "tiny.cwl"}))
        << c.args;
    EXPECT_TRUE(fs::is_empty(dir_ / "taken.gif")) << c.args;
    // Moving a finished file onto this name would have turned the pipe into a plain file. The link
    // is checked likewise, for being a link still.
    EXPECT_TRUE(fs::is_fifo(dir_ / "out.fifo")) << c.args;
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.png")) << c.args;
  }
  fs::remove(errorFile);

  // The same program writes the file when the input is good.
  const RunResult good = runBinary(dir_, "anim.cwl --gif out.gif --panels 1-3", errorFile);
  fs::remove(errorFile);
  EXPECT_EQ(good.status, 0) << good.errorText;
  EXPECT_TRUE(fs::exists(dir_ / "out.gif"));
}

TEST_F(ExportTest, WithoutPanelsTheDrawnOnesGoAndEmptyOnesAreNamed) {
  // Panels 3, 4 and 6 drawn; the rest (and 5 between them) empty.
  GraphicsMemory part = memory_;
  // Just the panel insides are wiped; the edit cell keeps its drawing, so these cases also show
  // that it does not count as a panel.
  GraphicsMemory empty = memory_;
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    const Rect inside = panelInside(tables_, panel);
    for (int y = inside.y1; y <= inside.y2; ++y) {
      for (int x = inside.x1; x <= inside.x2; ++x) {
        if (panel != 3 && panel != 4 && panel != 6) part.setPixel(x, y, 0);
        empty.setPixel(x, y, 0);
      }
    }
  }
  writeBytes("part.cwl", encodeScreenImage(part.bytes()));
  writeBytes("empty.cwl", encodeScreenImage(empty.bytes()));
  const fs::path errorFile = dir_.string() + ".err";
  struct Case {
    const char* args;
    int frames;  // -1: refused
    const char* warning;
  };
  // Without a range, the frames run from the first drawn panel to the last: 3 to 6 makes four,
  // with 5 kept and named in the warning. A range that is given is taken whole, even if nothing in
  // it is drawn. Each file argument is treated alone, so the two uses of part.cwl give 2 + 4 = 6
  // frames.
  const Case cases[] = {
      {"part.cwl --gif out.gif", 4, "celwheel export: warning: panel 5 of part.cwl is empty\n"},
      {"part.cwl --gif out.gif --panels 1-4", 4,
       "celwheel export: warning: panels 1, 2 of part.cwl are empty\n"},
      {"part.cwl --gif out.gif --panels 3-4", 2, ""},
      {"empty.cwl --gif out.gif --panels 2", 1,
       "celwheel export: warning: panel 2 of empty.cwl is empty\n"},
      {"part.cwl:3-4 part.cwl --gif out.gif", 6,
       "celwheel export: warning: panel 5 of part.cwl is empty\n"},
      {"part.cwl empty.cwl --gif out.gif", -1, ""},
      {"empty.cwl --gif out.gif", -1, ""},
      {"empty.cwl --sheet out.png", -1, ""},
  };
  for (const Case& c : cases) {
    // Removes the output of the previous case, so a run that writes nothing cannot be judged by an
    // older file. remove does not mind if there is none.
    fs::remove(dir_ / "out.gif");
    const RunResult run = runBinary(dir_, c.args, errorFile);
    if (c.frames < 0) {
      EXPECT_EQ(run.status, 2) << c.args;
      // The message has to name the trouble and also the option that gets round it.
      EXPECT_NE(run.errorText.find("is empty"), std::string::npos) << c.args << run.errorText;
      EXPECT_NE(run.errorText.find("--panels"), std::string::npos) << c.args << run.errorText;
      EXPECT_FALSE(fs::exists(dir_ / "out.gif") || fs::exists(dir_ / "out.png")) << c.args;
      continue;
    }
    EXPECT_EQ(run.status, 0) << c.args << run.errorText;
    // The whole error text is compared, so a run without a warning must print nothing at all.
    EXPECT_EQ(run.errorText, c.warning) << c.args;
    const Gif gif = readGif(path("out.gif"));
    ASSERT_NE(gif, nullptr) << c.args;
    EXPECT_EQ(gif->ImageCount, c.frames) << c.args;
  }
  fs::remove(errorFile);
  // The sheet without --panels holds the same drawn range, side by side.
  ASSERT_EQ(runBinary(dir_, "part.cwl --sheet part.png", errorFile).status, 0);
  fs::remove(errorFile);
  // Panels 3 to 6 give 4 * 59 = 236 columns, the empty panel 5 keeping its place.
  EXPECT_EQ(readIndexedPng(path("part.png")).width, 4 * 59);
}

// ---- the man page keeps up with the options ----

std::string commandOutput(const std::string& command) {
  // Collects standard output until the command closes it. A command that could not be started
  // gives an empty text.
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  // The buffer is not ended by a zero byte, so the number of bytes read goes along with it.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  pclose(pipe);
  return text;
}

TEST(ManPage, DescribesEveryOptionOfTheProgramTheExportAndTheImport) {
  const fs::path page = CELWHEEL_MAN_PAGE;
  std::ifstream in(page);
  ASSERT_TRUE(in) << page;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // roff writes a minus as "\-".
  const std::string text = std::regex_replace(buffer.str(), std::regex(R"(\\-)"), "-");

  std::set<std::string> options;
  // Two dashes, a letter, then letters or dashes: in "--frame-ms 100" it matches --frame-ms and
  // leaves the value.
  const std::regex option(R"(--[a-z][a-z-]*)");
  // The empty string asks the program itself for its help, the others its two subcommands.
  for (const char* command : {"", " export", " import"}) {
    const std::string help =
        commandOutput("'" CELWHEEL_BINARY "'" + std::string(command) + " --help");
    // The iterator keeps reading from help, so that text has to be a named string that lives as
    // long as the loop. Options listed by more than one command fall together in the set.
    for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) {
      options.insert(it->str());
    }
  }
  // The editor's five, the export's ten and the import's six more (--palette, --background,
  // --sheet and --gif are shared).
  EXPECT_GE(options.size(), 21u);
  // An empty set would let this loop pass without checking anything, for instance if the program
  // failed to start; the least count asked for above rules that out.
  for (const std::string& name : options) {
    EXPECT_NE(text.find(name), std::string::npos) << name << " is missing from the man page";
  }
}

}  // namespace
}  // namespace celwheel
