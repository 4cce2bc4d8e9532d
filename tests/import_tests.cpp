/*
 * Tests the import command at two levels: the colour mapping and the frame placement by direct
 * calls, the rest by running the built program in a temporary directory. A program test writes its
 * pictures, JSON or catalogue, calls runCelwheel, checks status and messages, then decodes the
 * .cwl with readScreen and compares panel insides pixel by pixel. Panel 0 stands for the edit cell
 * throughout. Output files stay between runs, so a test that imports to the same name again passes
 * --replace or removes the file first.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "disk_test_support.h"
#include "formats/screen_image.h"
#include "import/colour_mapping.h"
#include "import/frame_placement.h"
#include "io/folder_lock.h"
#include "layout/fixed_tables.h"
#include "layout/screen_layout.h"
#include "machine/colours.h"
#include "machine/graphics_memory.h"
#include "support/marked_screen.h"
#include "support/screen_checks.h"
#include "support/scripted_run.h"
#include "support/temp_directory.h"

namespace celwheel {
namespace {

namespace fs = std::filesystem;

// ---- the colour mapping ----

TEST(ColourMapping, TakesTheNearestScreenColourAsTheEyeSeesIt) {
  // One pixel against one set of screen colours. The background is a colour number that fills slot
  // 0, and the palette, 0 or 1, supplies slots 1 to 3. A nullopt in exact means the pixel must be
  // refused there.
  struct Case {
    Argb pixel;
    int background;
    int palette;
    std::optional<int> nearest;  // what the default mapping gives
    std::optional<int> exact;    // what --exact gives
  };
  // The RGB distances show why the eye's measure matters. Sky blue 5AD8F2 is at squared distance
  // 13700 from light grey and 15400 from cyan, yet must give cyan. 5555FF is 21675 from cyan,
  // magenta and light grey alike, yet must give magenta. In palette 0, 808080 is 19997 from brown
  // and 49152 from black, yet must give black.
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
    // Alpha just decides between background and colour, with the limit between 0x7F and 0x80.
    // After that it plays no part: 0x8000AAAA still counts as an exact cyan.
    EXPECT_EQ(screenColourOf(c.pixel, screen, false), c.nearest);
    EXPECT_EQ(screenColourOf(c.pixel, screen, true), c.exact);
  }
}

// The repeated black must be listed once, and transparent comes last although it is met before the
// light grey. An arrow -> marks an exact match and ~> a nearest one.
TEST(ColourMapping, DescribesWhatItMetInOneLine) {
  ColourMapper mapper(graphicsColours(0, 1), false);
  for (const Argb pixel : {0xFF000000u, 0xFF00A0A8u, 0xFF000000u, 0x00000000u, 0xFFAAAAAAu}) {
    mapper.map(pixel);
  }
  EXPECT_EQ(mapper.describe(), "#000000 -> 0, #00A0A8 ~> 1, #AAAAAA -> 3, transparent -> 0");

  ColourMapper many(graphicsColours(0, 1), false);
  // Twenty different greys, 000000 to 131313. With "and 8 more" at the end, 12 of them are named,
  // which keeps the line short however many colours a picture has.
  for (Argb grey = 0; grey < 20; ++grey) many.map(kOpaque | grey * 0x010101);
  const std::string line = many.describe();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("and 8 more"), std::string::npos) << line;
}

// ---- placing a frame in a panel inside ----

TEST(FramePlacement, CentresPlacesCropsOrRefuses) {
  // The size of a frame, the optional --at and --crop points, and where it should land. In a
  // Placement, part is the piece of the frame used, with inclusive corners, and offset is where
  // its top-left goes within the 59x59 inside.
  struct Case {
    int width;
    int height;
    std::optional<Point> at;
    std::optional<Point> crop;
    std::optional<Placement> placement;  // nullopt: refused
  };
  // Centring halves the spare room and rounds down: 20x10 gives (59 - 20) / 2 = 19 and (59 - 10) /
  // 2 = 24. A crop runs up to 59 pixels or to the frame's edge: from 10,30 in 100x80 it keeps
  // columns 10 to 68 and rows 30 to 79, which is 59x50, so it sits (59 - 50) / 2 = 4 rows down. An
  // --at fits while offset plus size is at most 59: 39 + 20 fits, 40 + 20 does not.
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
    // Must be an ASSERT: the lines below read the value or the problem according to c.placement,
    // which is valid just when the two agree.
    ASSERT_EQ(result.ok(), c.placement.has_value()) << (result ? "" : result.problem().text);
    if (c.placement) {
      EXPECT_EQ(result->part, c.placement->part);
      EXPECT_EQ(result->offset, c.placement->offset);
    } else {
      EXPECT_FALSE(result.problem().text.empty());
    }
  }
}

// ---- pictures for the tests, written with the same libraries ----

std::size_t pixelIndex(int x, int y, int width) {
  // Row-major index, computed in size_t. With x = 0 and y = height it is the number of pixels in
  // the picture, and the tests size their buffers that way.
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

// Stores pixels as A, R, G, B bytes and lets libpng write them. A failed ASSERT_NE returns from
// here but the calling test goes on, so its later checks may fail as well.
void writeArgbPng(const std::string& path, int width, int height, const std::vector<Argb>& pixels) {
  std::vector<std::uint8_t> bytes;
  for (const Argb p : pixels) {
    bytes.insert(bytes.end(),
                 {static_cast<std::uint8_t>(p >> 24), static_cast<std::uint8_t>(p >> 16),
                  static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)});
  }
  png_image image;
  // Clearing the whole struct also nulls libpng's private pointer, which must be null before the
  // first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_ARGB;
  // The zero row stride means tightly packed rows, and the null colour map fits a format that has
  // no palette.
  ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr), 0);
}

// One image of a GIF: its rectangle on the logical screen and its palette indices, width * height
// of them. The rows are kept top to bottom even when interlaced is set; writeGif reorders them on
// the way out.
struct GifFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // row by row
  int transparent = NO_TRANSPARENT_COLOR;
  int disposal = DISPOSE_DO_NOT;
  bool interlaced = false;
};

// Writes a GIF with a global colour table and no local ones. The number of colours must be a power
// of two, or GifMakeMapObject returns null; that is why a test with five colours in use passes
// eight.
void writeGif(const std::string& path, int width, int height, const std::vector<Rgb>& colours,
              const std::vector<GifFrame>& frames) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  ASSERT_NE(gif, nullptr);
  std::vector<GifColorType> table;
  for (const Rgb c : colours) {
    table.push_back({static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                     static_cast<GifByteType>(c)});
  }
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(table.size()), table.data());
  // The version is chosen before the screen descriptor, because the header is written together
  // with it.
  EGifSetGifVersion(gif, true);
  ASSERT_NE(EGifPutScreenDesc(gif, width, height, 8, 0, map), GIF_ERROR);
  for (const GifFrame& f : frames) {
    // The fields are disposal, user input flag, delay and transparent index. It is written before
    // its image, as a graphics control extension applies to the image that follows.
    GraphicsControlBlock control{f.disposal, false, 0, f.transparent};
    GifByteType extension[4];
    const auto length = EGifGCBToExtension(&control, extension);
    ASSERT_NE(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
              GIF_ERROR);
    ASSERT_NE(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr),
              GIF_ERROR);
    std::vector<int> rows;
    // The interlace passes start at rows 0, 4, 2 and 1 with steps 8, 8, 4 and 2. giflib does not
    // reorder lines itself, so a reader that ignored the flag would show the rows shuffled.
    if (f.interlaced) {
      for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int y = start; y < f.height; y += step) rows.push_back(y);
      }
    } else {
      for (int y = 0; y < f.height; ++y) rows.push_back(y);
    }
    for (const int y : rows) {
      // Copies one row, because EGifPutLine takes a pointer to non-const pixels. The indices must
      // reach to (y + 1) * width.
      std::vector<GifPixelType> line(f.indices.begin() + y * f.width,
                                     f.indices.begin() + (y + 1) * f.width);
      ASSERT_NE(EGifPutLine(gif, line.data(), f.width), GIF_ERROR);
    }
  }
  // The screen descriptor keeps a copy of the table, so this map is freed here and the copy by
  // EGifCloseFile, which also writes the trailer byte.
  GifFreeMapObject(map);
  ASSERT_NE(EGifCloseFile(gif, &error), GIF_ERROR);
}

// Returns an empty string for a file that does not exist. Binary mode matters for cutting GIFs and
// PNGs by byte count and for comparing \r\n.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces any existing file. The string's own length counts, so the hand-made GIFs with zero
// bytes inside are written whole.
void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Decodes an animation file, or gives nullopt if it cannot be opened, has the wrong length or is
// refused by screenImageBytes. Tests therefore use it both as a check that a valid file was
// written and as the way to its pixels.
std::optional<GraphicsMemory> readScreen(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  if (file.size() != kScreenImageFileBytes) return std::nullopt;
  const Result<std::span<const std::uint8_t>> image = screenImageBytes(file);
  if (!image) return std::nullopt;
  GraphicsMemory memory;
  // The span points into file, so the copy into memory has to be made while file is alive.
  memory.load(*image);
  return memory;
}

// Exit status and captured output of one run; the status stays -1 unless the program exits by
// itself.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// The real program, in the test's directory.
RunResult runCelwheel(const std::string& args) {
  // The shell splits args at spaces, so file names in the tests must not contain any. Input from
  // /dev/null keeps the program from waiting on the terminal.
  const std::string command = "'" CELWHEEL_BINARY "' " + args + " >run.out 2>run.err </dev/null";
  const int raw = std::system(command.c_str());
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = readText("run.out");
  result.err = readText("run.err");
  // The capture files are removed before returning, otherwise the directory listing that the bad
  // input test compares would show two new names.
  fs::remove("run.out");
  fs::remove("run.err");
  return result;
}

// Gives the program tests their own directory and the panel rectangles. The two checks complement
// each other: inside reads what lies within a panel, expectEditorFrames covers what lies around
// the panels.
class ImportTest : public testing::TempDirectoryTest {
 protected:
  // What the editor shows after its set-up, without the cursor arrow.
  static GraphicsMemory editorWorkScreen() {
    testing::ScriptedRun run(testing::afterTitle(""));
    run.run();
    return testing::withArrowToggled(run.memory(), run.editor->buffers.cursorArrow,
                                     {run.state().cursorX, run.state().cursorY});
  }

  // Panel `panel`'s inside of `memory` (or the edit cell's, for panel 0), row by row.
  std::vector<int> inside(const GraphicsMemory& memory, int panel) const {
    return testing::regionPixels(memory,
                                 panel == 0 ? kEditCellInside : panelInside(tables_, panel));
  }

  // Checks that everything outside the panel and edit cell insides is the editor's work screen.
  void expectEditorFrames(const GraphicsMemory& imported) const {
    // Each inside of the imported screen is set to colour 0 and the result compared with the
    // editor's fresh screen, so frames, captions and anything else outside must match. The fresh
    // screen is not masked, so it has to be colour 0 in those places itself.
    GraphicsMemory expected = editorWorkScreen();
    GraphicsMemory masked = imported;
    for (int panel = 0; panel <= kPanelCount; ++panel) {
      const Rect r = panel == 0 ? kEditCellInside : panelInside(tables_, panel);
      for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) masked.setPixel(x, y, 0);
      }
    }
    EXPECT_EQ(testing::describeDifferences(expected, masked), "");
  }

  FixedTables tables_ = FixedTables::load();
};

// ---- round trips through export ----

TEST_F(ImportTest, ExportedSheetsAndGifsComeBackPanelForPanel) {
  // Every import is compared with this screen in memory, not with another file, so a fault shared
  // by export and import in placing a frame still has to land on the right panel pixels.
  const GraphicsMemory original = testing::markedScreen(tables_);
  const auto file = encodeScreenImage(original.bytes());
  std::ofstream("x.cwl", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

  struct Case {
    const char* exportArgs;
    const char* importArgs;
  };
  // The first two pairs use the default colours. The other two draw with palette 0 and background
  // 9, and import must be told the same two values, or --exact would refuse the green, red and
  // brown.
  const Case cases[] = {
      {"--sheet s.png --panels 1-14", "--sheet s.png"},
      {"--gif a.gif --panels 1-14", "--gif a.gif"},
      {"--sheet s.png --panels 1-14 --palette 0 --background 9",
       "--sheet s.png --palette 0 --background 9 --exact"},
      {"--gif a.gif --panels 1-14 --palette 0 --background 9",
       "--gif a.gif --palette 0 --background 9 --exact"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.importArgs);
    const RunResult exported = runCelwheel(std::string("export x.cwl ") + c.exportArgs);
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The output name is the same for all cases, so --replace is needed from the second one on.
    const RunResult imported =
        runCelwheel(std::string("import ") + c.importArgs + " --replace y.cwl");
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Fourteen exported panels fill fourteen panels, so there is no note about frames left out.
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
    // A ~> would mean that a colour was changed on the way and then rounded back to its neighbour.
    EXPECT_EQ(imported.out.find("~>"), std::string::npos) << imported.out;
    EXPECT_EQ(std::count(imported.out.begin(), imported.out.end(), '\n'), 1) << imported.out;
  }
}

// ---- frames from PNG files ----

// A w x h frame of colour `fill` with a cyan pixel at its top-left and magenta at bottom-right.
std::vector<Argb> cornerFrame(int w, int h, Argb fill) {
  std::vector<Argb> pixels(pixelIndex(0, h, w), fill);
  pixels.front() = 0xFF00AAAA;
  pixels.back() = 0xFFAA00AA;
  return pixels;
}

TEST_F(ImportTest, FramesAreCentredOrPlacedAndTheFifteenthIsLeftOut) {
  // Sixteen 20x10 frames; frame i carries i light grey pixels along its middle row.
  std::string names;
  // Each frame can be told from the others by its count of grey pixels, which lie in row 5 from
  // column 1 on and so leave the marked corners free.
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
  // For 20x10 frames, 19,24 is the centred place, and 39,49 is the furthest one that fits: 39 + 20
  // and 49 + 10 both reach 59.
  const Case cases[] = {{"", {19, 24}}, {"--at 0,0 ", {0, 0}}, {"--at 39,49 ", {39, 49}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    // Each extra carries its own trailing space, and the last name on the command line is the
    // output.
    const RunResult run = runCelwheel("import --replace --frames " + c.extra + names + "out.cwl");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "celwheel import: 2 frames left out: there are 14 panels\n");
    const auto out = readScreen("out.cwl");
    ASSERT_TRUE(out);
    for (int panel = 1; panel <= kPanelCount; ++panel) {
      SCOPED_TRACE("panel " + std::to_string(panel));
      const Rect r = panelInside(tables_, panel);
      const Point at{r.x1 + c.offset.x, r.y1 + c.offset.y};
      // The two corner marks together fix the position: they would miss if the frame were shifted,
      // flipped or clipped at either end.
      EXPECT_EQ(out->pixel(at.x, at.y), 1);
      EXPECT_EQ(out->pixel(at.x + 19, at.y + 9), 2);
      int grey = 0;
      int coloured = 0;
      for (const int p : inside(*out, panel)) {
        grey += p == 3 ? 1 : 0;
        coloured += p != 0 ? 1 : 0;
      }
      // Panel n must hold frame n, so its grey count is n for panels 1 to 14.
      EXPECT_EQ(grey, std::min(panel, 18));
      // Grey plus the cyan and magenta corners is everything drawn; a higher count would mean that
      // transparent pixels were painted.
      EXPECT_EQ(coloured, grey + 2) << "transparent pixels are colour 0";
    }
    EXPECT_EQ(inside(*out, 0), inside(*out, 1));
    expectEditorFrames(*out);
  }
  // One line of mapping, the transparent pixels named.
  const RunResult run = runCelwheel("import --frames f1.png --replace out.cwl");
  // Colours are listed in the order met, reading rows from the top: cyan at the corner, grey in
  // row 5, magenta at the end. Transparent is named last although it is the second pixel read.
  EXPECT_EQ(run.out, "colours: #00AAAA -> 1, #AAAAAA -> 3, #AA00AA -> 2, transparent -> 0\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(ImportTest, SheetCellsAreReadRowByRowAndLargeFramesCropped) {
  // A 2 x 2 grid of 80x70 cells; cell k (0..3) has light grey at (10 + k, 20) and a near-magenta
  // at (70, 69), outside a 59x59 crop from (10, 20) but inside one from (20, 11).
  const int w = 160;
  const int h = 140;
  std::vector<Argb> sheet(pixelIndex(0, h, w), 0xFF000000);
  // Cells are numbered along the rows: k = 1 starts at 80,0, k = 2 at 0,70 and k = 3 at 80,70. The
  // grey pixel moves right by k, so swapped cells would show.
  for (int k = 0; k < 4; ++k) {
    const int left = (k % 2) * 80;
    const int top = (k / 2) * 70;
    sheet[pixelIndex(left + 10 + k, top + 20, w)] = 0xFFAAAAAA;
    sheet[pixelIndex(left + 70, top + 69, w)] = 0xFFB000B0;
  }
  writeArgbPng("grid.png", w, h, sheet);

  // From 10,20 in an 80x70 cell the crop keeps columns 10 to 68 and rows 20 to 69. The grey pixels
  // are inside it and column 70 is not.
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
  // B000B0 is absent because pixels outside the crop do not count as met. Grey comes first because
  // it is the top-left pixel of the first crop.
  EXPECT_EQ(run.out, "colours: #AAAAAA -> 3, #000000 -> 0\n");

  // From 20,11 there are a full 59 columns, 20 to 78, and 59 rows, 11 to 69, so the piece fills
  // the panel with no offset. The grey pixels, in columns 10 to 13, now fall outside.
  run = runCelwheel("import --sheet grid.png --cell 80x70 --crop 20,11 --replace out.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  out = readScreen("out.cwl");
  ASSERT_TRUE(out);
  const Rect r = panelInside(tables_, 4);
  // The cell's 70,69 lands at 70 - 20 = 50 and 69 - 11 = 58.
  EXPECT_EQ(out->pixel(r.x1 + 50, r.y1 + 58), 2);  // (70, 69) of the cell, mapped to magenta
  EXPECT_EQ(run.out, "colours: #000000 -> 0, #B000B0 ~> 2\n");
}

TEST_F(ImportTest, ExactNamesTheFirstStrayColourAndWhereItIs) {
  // Without --cell this 60x20 sheet is read as three 20x20 frames, so column 45 belongs to frame
  // 3.
  std::vector<Argb> sheet(pixelIndex(0, 20, 60), 0xFF000000);
  sheet[pixelIndex(45, 7, 60)] = 0xFF00A0A8;  // frame 3, row 7
  // Alpha 0x40 is below the 0x80 limit, so the pixel becomes background even under --exact. It
  // lies in frame 1, ahead of the stray one, so refusing it would change the message.
  sheet[pixelIndex(2, 9, 60)] = 0x40FF0000;   // transparent enough to pass
  writeArgbPng("s.png", 60, 20, sheet);
  const RunResult run = runCelwheel("import --sheet s.png --exact out.cwl");
  EXPECT_EQ(run.status, 2);
  // The position is given in the sheet's coordinates, 45,7, and not within the frame, where it
  // would be 5,7.
  EXPECT_EQ(run.err,
            "celwheel import: s.png: colour #00A0A8 at 45,7 (frame 3) is not one of the four "
            "screen colours\n");
  EXPECT_FALSE(fs::exists("out.cwl"));
  // Without --exact it is taken as cyan.
  const RunResult near = runCelwheel("import --sheet s.png out.cwl");
  EXPECT_EQ(near.status, 0) << near.err;
}

// ---- GIFs are read as a player shows them ----

TEST_F(ImportTest, GifFramesAreComposedAsTheyPlay) {
  // Colours: 0 black, 1 cyan, 2 magenta, 3 light grey, 4 a stand-in for transparency.
  const std::vector<Rgb> colours = {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA,
                                    0xFF0000, 0x000000, 0x000000, 0x000000};
  // Covers the whole picture in cyan and is left in place, so it is the ground that the patch is
  // drawn on.
  GifFrame first{0, 0, 10, 10, std::vector<std::uint8_t>(100, 1)};
  first.disposal = DISPOSE_DO_NOT;
  // A 4x4 patch at (2,2): magenta with its middle transparent, then cleared to the background.
  GifFrame patch{2, 2, 4, 4, std::vector<std::uint8_t>(16, 2)};
  // Indices 5 and 6 are row 1, columns 1 and 2 of the patch, which is 3,3 and 4,3 in the picture.
  patch.indices[5] = patch.indices[6] = 4;
  patch.transparent = 4;
  patch.disposal = DISPOSE_BACKGROUND;
  // A light grey row at y 0, shown once, then taken back.
  GifFrame row{0, 0, 10, 1, std::vector<std::uint8_t>(10, 3)};
  row.disposal = DISPOSE_PREVIOUS;
  // An interlaced full frame: row y has colour y % 4.
  GifFrame interlaced{0, 0, 10, 10, {}};
  // The rows are listed top to bottom here; writeGif sends them in interlaced order. A reader that
  // did not undo that would put the stripes on the wrong rows.
  for (int y = 0; y < 10; ++y) interlaced.indices.insert(interlaced.indices.end(), 10, y % 4);
  interlaced.interlaced = true;
  // One magenta pixel in the bottom-right corner. The frame before it keeps the default disposal,
  // so the stripes must still be there around it.
  GifFrame last{9, 9, 1, 1, {2}};
  writeGif("a.gif", 10, 10, colours, {first, patch, row, row, interlaced, last});

  // With --at 0,0 the picture's top-left is the inside's top-left, so the lambda below can read a
  // plain 10x10 region.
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
  // After the patch its whole 4x4 rectangle goes to colour 0, including the two pixels that were
  // transparent. Bringing back the cyan would be the other disposal, the one the row uses.
  std::vector<int> cleared = cyan;
  for (int y = 2; y < 6; ++y) {
    for (int x = 2; x < 6; ++x) cleared[pixelIndex(x, y, 10)] = 0;
  }
  std::vector<int> withRow = cleared;
  // Frame 3 is the cleared picture with row 0 in light grey, so it checks the patch's disposal as
  // well as the row itself.
  std::fill_n(withRow.begin(), 10, 3);
  std::vector<int> stripes;
  for (int y = 0; y < 10; ++y) stripes.insert(stripes.end(), 10, y % 4);
  std::vector<int> dotted = stripes;
  // The last element is index 99, the pixel at 9,9.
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
  // The 0x0 and 1x1 screens are smaller than the frame, so the 59x59 size of the picture has to
  // come from the frame's rectangle.
  writeGif("zero-screen.gif", 0, 0, colours, {whole});
  writeGif("tiny-screen.gif", 1, 1, colours, {whole});
  writeGif("full.gif", 59, 59, colours, {whole});
  const std::string full = readText("full.gif");
  // The file ends with the zero-length block that closes the image data and then the trailer byte.
  // Dropping one byte removes the trailer, dropping two removes both.
  writeText("no-trailer.gif", full.substr(0, full.size() - 1));
  writeText("no-terminator.gif", full.substr(0, full.size() - 2));
  // The frame reaches 30 + 59 = 89 in both directions, so the picture is 89x89 and too large for a
  // panel without a crop.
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
  // The 30x30 picture is centred at (59 - 30) / 2 = 14, and its frame starts at 20 within it: 14 +
  // 20 = 34, up to 43.
  for (int y = 34; y < 44; ++y) {
    for (int x = 34; x < 44; ++x) corner[pixelIndex(x, y, 59)] = 2;
  }
  // A file with either the panel it must give or the beginning of the message that refuses it. An
  // empty panel marks a refusal, so says is left blank for the files that import.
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
      // Searching backwards from position 0 makes this a test for the beginning of the message;
      // the wording after it is left free.
      EXPECT_EQ(run.err.rfind(std::string("celwheel import: ") + c.says, 0), 0u) << run.err;
      EXPECT_FALSE(fs::exists("out.cwl")) << c.file;
      continue;
    }
    ASSERT_EQ(run.status, 0) << c.file << ": " << run.err;
    const auto out = readScreen("out.cwl");
    ASSERT_TRUE(out) << c.file;
    EXPECT_EQ(inside(*out, 1), c.panel) << c.file;
    // Without this the next import would be refused because out.cwl exists, and the check that a
    // refused file writes nothing would find the old one.
    fs::remove("out.cwl");
  }
  // A frame cut inside its data is still damaged.
  writeText("cut.gif", full.substr(0, full.size() - 5));
  // Five bytes reach past the trailer and the closing block into the compressed pixels, so the
  // picture itself is incomplete.
  const RunResult cut = runCelwheel("import --gif cut.gif out.cwl");
  EXPECT_EQ(cut.status, 2);
  EXPECT_NE(cut.err.find("damaged"), std::string::npos) << cut.err;
}

TEST_F(ImportTest, LongGifsKeepTheirFirstFourteenFrames) {
  std::vector<GifFrame> frames;
  for (int i = 0; i < 20; ++i) {
    GifFrame f{0, 0, 20, 1, std::vector<std::uint8_t>(20, 0)};
    // The grey pixel of frame i is at column i, so each strip shows which frame it came from.
    f.indices[static_cast<std::size_t>(i)] = 3;
    frames.push_back(f);
  }
  writeGif("long.gif", 20, 1, {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}, frames);
  const RunResult run = runCelwheel("import --gif long.gif --at 0,0 out.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  // Twenty frames less fourteen panels leaves six. This is a note on a run that succeeds, not a
  // refusal.
  EXPECT_EQ(run.err, "celwheel import: 6 frames left out: there are 14 panels\n");
  const auto out = readScreen("out.cwl");
  ASSERT_TRUE(out);
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    const Rect r = panelInside(tables_, panel);
    std::vector<int> expected(20, 0);
    // Panel 1 holds frame 0, so the mark is at column panel - 1. Dropping frames from the front or
    // sampling them evenly would move it.
    expected[static_cast<std::size_t>(panel - 1)] = 3;
    EXPECT_EQ(testing::regionPixels(*out, {r.x1, r.y1, r.x1 + 19, r.y1}), expected) << panel;
  }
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
      // Colour c becomes 3 - c, which differs from c for each of 0 to 3, so no pixel agrees
      // between the two files and a panel taken from the wrong one fails.
      for (int x = r.x1; x <= r.x2; ++x) second.setPixel(x, y, 3 - first.pixel(x, y));
    }
  }
  // The braced list needs one element type. The first screen is const and the second is not, so
  // as_const makes both pairs hold a pointer to const.
  for (const auto& [name, screen] :
       {std::pair{"x.cwl", &first}, std::pair{"z.cwl", &std::as_const(second)}}) {
    const auto file = encodeScreenImage(screen->bytes());
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
  }
  // Panels 9 to 14 of one file and 1 to 10 of the other make 16 frames, two more than there are
  // panels. The columns and the padding mean that the cells cannot be found by cutting the sheet
  // evenly; the JSON has to be followed.
  const RunResult exported = runCelwheel(
      "export x.cwl:9-14 z.cwl:1-10 --sheet s.png --json s.json --columns 5 --padding 2");
  ASSERT_EQ(exported.status, 0) << exported.err;
  const RunResult imported = runCelwheel("import --sheet s.png --json s.json --exact y.cwl");
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.err, "celwheel import: 2 frames left out: there are 14 panels\n");
  const auto y = readScreen("y.cwl");
  ASSERT_TRUE(y);
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    // The first six panels come from x.cwl, panel 1 from its 9 and panel 6 from its 14. Panel 7 is
    // then panel 1 of z.cwl, and panel 14 is its 8.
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
  // A cell is 59 wide with 2 of padding, so x 61 is the second cell, panel 10 of x.cwl. It is
  // listed first and must fill panel 1.
  EXPECT_EQ(inside(*b, 1), inside(first, 10));
  EXPECT_EQ(inside(*b, 2), inside(first, 9));
  // Panel 3 held a frame in the file being replaced. It must be empty now, because the new file
  // does not keep panels from the old one.
  EXPECT_EQ(inside(*b, 3), std::vector<int>(59 * 59, 0));
}

// A packer's trimmed frame goes back where it lay in its source frame, which is then placed whole.
TEST_F(ImportTest, TrimmedFramesGoBackWhereTheyLay) {
  // The picture is 10x8 and stands at 5,7 in a 59x59 source, so its far corner is at 5 + 9 = 14
  // and 7 + 7 = 14. The source fills the panel, so no centring is added; centring the small
  // picture itself would put it at 24,25.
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

// ---- bad input ----

TEST_F(ImportTest, BadInputGetsOneLineStatusTwoAndNothingWritten) {
  // ok.png just fits, big.png is one column too wide, and strip.png holds two 59x50 frames side by
  // side, which its height of 50 does not divide evenly. The cases below combine these with
  // options that do not suit them.
  writeArgbPng("ok.png", 59, 59, cornerFrame(59, 59, 0xFF000000));
  writeArgbPng("big.png", 60, 59, cornerFrame(60, 59, 0xFF000000));
  writeArgbPng("strip.png", 118, 50, cornerFrame(118, 50, 0xFF000000));
  const std::string png = readText("ok.png");
  // Half a PNG still begins with a valid signature, so the damage shows up during reading and not
  // when the type is checked.
  writeText("cut.png", png.substr(0, png.size() / 2));
  writeText("text.png", "not a picture\n");
  writeGif("ok.gif", 10, 10, {0x000000, 0xAAAAAA},
           {GifFrame{0, 0, 10, 10, std::vector<std::uint8_t>(100, 1)}});
  const std::string gif = readText("ok.gif");
  writeText("cut.gif", gif.substr(0, gif.size() - 8));
  // One-pixel GIFs made by hand, which no encoder would write: without any colour table, and with
  // a pixel of index 3 in a table of two.
  const std::string oneImage = std::string("\x2C\0\0\0\0\x01\0\x01\0\0\x02", 11);
  // The byte counts are given because the strings contain zeros, at which a plain literal would
  // end. They must be kept in step with the bytes.
  writeText("nocolour.gif", std::string("GIF89a\x01\0\x01\0\0\0\0", 13) + oneImage +
                                std::string("\x02\x44\x01\0\x3B", 5));
  writeText("outside.gif", std::string("GIF89a\x01\0\x01\0\x80\0\0", 13) +
                               std::string("\0\0\0\xFF\xFF\xFF", 6) + oneImage +
                               std::string("\x02\x5C\x01\0\x3B", 5));
  // Layouts for ok.png (59 x 59).
  const auto layout = [](const std::string& frames) { return R"({"frames": )" + frames + "}"; };
  const std::string oneFrame = R"({"frame": {"x": 0, "y": 0, "w": 59, "h": 59}})";
  writeText("ok.json", layout("[" + oneFrame + "]"));
  // Starts at column 1 with a width of 59, so it needs 60 columns and the sheet has 59.
  writeText("outside.json", layout(R"({"a": {"frame": {"x": 1, "y": 0, "w": 59, "h": 59}}})"));
  writeText("negative.json", layout(R"([{"frame": {"x": -1, "y": 0, "w": 1, "h": 1}}])"));
  writeText("empty-frame.json", layout(R"([{"frame": {"x": 0, "y": 0, "w": 0, "h": 59}}])"));
  writeText("words.json", layout(R"([{"frame": {"x": "0", "y": 0, "w": 59, "h": 59}}])"));
  writeText("rotated.json",
            layout(R"([{"frame": {"x": 0, "y": 0, "w": 59, "h": 59}, "rotated": true}])"));
  writeText("trimmed.json",
            layout(R"([{"frame": {"x": 0, "y": 0, "w": 59, "h": 59}, "trimmed": true}])"));
  // The frame itself is good; the stated sheet size of 118x59 is what disagrees with ok.png.
  writeText("other-size.json",
            R"({"frames": [)" + oneFrame + R"(], "meta": {"size": {"w": 118, "h": 59}}})");
  writeText("no-frames.json", R"({"meta": {}})");
  writeText("none.json", layout("[]"));
  // The closing bracket of the list is left out, so the text is not valid JSON.
  writeText("broken.json", layout("[" + oneFrame));
  const std::string small = R"({"frame":{"x":0,"y":0,"w":1,"h":1}},)";
  std::string many;
  // Runs from 0 to 10000, which makes 10001 entries. The last comma is then dropped, so the JSON
  // is valid and the number of frames is what is wrong with it.
  for (int i = 0; i <= 10000; ++i) many += small;
  many.pop_back();
  writeText("many.json", layout("[" + many + "]"));
  std::string million;
  // Each entry is 36 bytes, so this file is about 36 MB; reserving avoids repeated copying while
  // it grows.
  million.reserve(small.size() * 1000000);
  for (int i = 0; i < 1000000; ++i) million += small;
  million.pop_back();
  writeText("million.json", layout("[" + million + "]"));
  million.clear();
  fs::create_directory("dir.cwl");
  // Opening a FIFO with no partner normally blocks, so the two pipes also check that the program
  // refuses them and does not hang.
  ASSERT_EQ(mkfifo("pipe.cwl", 0600), 0);
  ASSERT_EQ(mkfifo("pipe.png", 0600), 0);
  writeText("cwl-pics.dat", " 3 \r\nwalk\r\n");  // promises more names than it holds
  // Every file's name and bytes: a refusal changes none of them.
  auto contents = [] {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : directoryNames()) {
      // Reading a pipe here would block the test itself, so entries that are not regular files are
      // recorded by name alone.
      files.emplace_back(name, fs::is_regular_file(name) ? readText(name) : "");
    }
    return files;
  };
  // Taken after the last input is written, since each later listing must equal it exactly.
  const auto before = contents();

  // Fourteen good frames fill the panels, yet a missing file or a directory in fifteenth place
  // must still be refused, though its picture would have been left out.
  std::string fourteen;
  for (int i = 0; i < kPanelCount; ++i) fourteen += "ok.png ";
  const std::string pastThePanels[] = {"--frames " + fourteen + "missing.png out.cwl",
                                       "--frames " + fourteen + "ok.png . out.cwl"};
  // Some cases turn on a single number. --at 1,0 needs 1 + 59 = 60 columns, and --crop 60,0 starts
  // just past the last column, 59. With --background 1 the black of ok.png is no longer a screen
  // colour, so --exact refuses it.
  const std::string cases[] = {
      pastThePanels[0],
      pastThePanels[1],
      "--sheet missing.png out.cwl",
      "--sheet text.png out.cwl",
      "--sheet cut.png out.cwl",
      "--sheet pipe.png out.cwl",
      "--sheet . out.cwl",
      "--sheet ok.png --cell 60x59 out.cwl",
      "--sheet strip.png out.cwl",
      "--sheet strip.png --cell 0x50 out.cwl",
      "--sheet strip.png --cell 59 out.cwl",
      "--sheet big.png out.cwl",
      "--sheet big.png --cell 60x59 --crop 60,0 out.cwl",
      "--sheet ok.png --at 1,0 out.cwl",
      "--sheet ok.png --at 59,0 out.cwl",
      "--sheet ok.png --at 1 out.cwl",
      "--sheet ok.png --exact out.cwl --background 1",
      "--sheet ok.png --palette 2 out.cwl",
      "--sheet ok.png --background 16 out.cwl",
      "--gif cut.gif out.cwl",
      "--gif nocolour.gif out.cwl",
      "--gif outside.gif out.cwl",
      "--gif ok.png out.cwl",
      "--frames ok.png big.png out.cwl",
      "--frames ok.png missing.png out.cwl",
      "--frames out.cwl",
      "--frames ok.png big.png",  // OUT.cwl forgotten: big.png must not be overwritten
      "--sheet ok.png out.png",
      "--sheet ok.png .cwl",
      "--sheet ok.png --gif ok.gif out.cwl",
      "--sheet ok.png ok.png out.cwl",
      "--gif ok.gif --cell 10x10 out.cwl",
      "out.cwl",
      "--sheet ok.png",
      "--sheet ok.png dir.cwl",
      "--sheet ok.png pipe.cwl",
      "--sheet ok.png no-such-dir/out.cwl",
      "--sheet ok.png --name walk out.cwl",
      "--sheet ok.png --name Walk Walk.cwl",
      "--sheet ok.png --name walking12 walking12.cwl",
      "--sheet ok.png --name walk walk.cwl",  // the catalogue is damaged
      "--sheet ok.png --json missing.json out.cwl",
      "--sheet ok.png --json outside.json out.cwl",
      "--sheet ok.png --json negative.json out.cwl",
      "--sheet ok.png --json empty-frame.json out.cwl",
      "--sheet ok.png --json words.json out.cwl",
      "--sheet ok.png --json rotated.json out.cwl",
      "--sheet ok.png --json trimmed.json out.cwl",
      "--sheet ok.png --json other-size.json out.cwl",
      "--sheet ok.png --json no-frames.json out.cwl",
      "--sheet ok.png --json none.json out.cwl",
      "--sheet ok.png --json broken.json out.cwl",
      "--sheet ok.png --json many.json out.cwl",
      "--sheet ok.png --json million.json out.cwl",
      "--sheet ok.png --json ok.png out.cwl",
      "--sheet ok.png --json ok.json --cell 59x59 out.cwl",
      "--gif ok.gif --json ok.json out.cwl",
  };
  for (const std::string& args : cases) {
    const RunResult run = runCelwheel("import " + args);
    EXPECT_EQ(run.status, 2) << args;
    // The message must begin with the program's name and, by the newline count below, be exactly
    // one line, so a library's own output or a second error would fail.
    EXPECT_EQ(run.err.rfind("celwheel import: ", 0), 0u) << args << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
    EXPECT_EQ(run.out, "") << args;
    // Compares names and bytes after each case, which catches a leftover temporary file as well as
    // a changed input. EXPECT_TRUE keeps a failure from printing the contents of the files.
    EXPECT_TRUE(contents() == before) << args;
  }
  // The snapshot lists dir.cwl by name and does not look into it, so this checks that nothing was
  // written inside.
  EXPECT_TRUE(fs::is_empty("dir.cwl"));
  EXPECT_EQ(readText("cwl-pics.dat"), " 3 \r\nwalk\r\n");

  // The same program writes the file when the input is good.
  const RunResult good = runCelwheel("import --sheet ok.png out.cwl");
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_TRUE(readScreen("out.cwl"));
  const RunResult laidOut = runCelwheel("import --sheet ok.png --json ok.json laid.cwl");
  EXPECT_EQ(laidOut.status, 0) << laidOut.err;
  EXPECT_TRUE(readScreen("laid.cwl"));
}

// An existing animation is replaced only with --replace: without it the import is refused, says
// how to go on, and leaves the file and the catalogue as they were.
TEST_F(ImportTest, AnExistingAnimationIsReplacedOnlyWhenAsked) {
  writeArgbPng("ok.png", 59, 59, cornerFrame(59, 59, 0xFF000000));
  // The old content is not a valid animation, so the refusal depends on the name being taken and
  // not on what the file holds.
  writeText("walk.cwl", "mine");
  RunResult run = runCelwheel("import --sheet ok.png --name walk walk.cwl");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "celwheel import: walk.cwl exists; add --replace to replace it\n");
  EXPECT_EQ(readText("walk.cwl"), "mine");
  // Nothing may be listed when the animation was not written, although --name was given.
  EXPECT_FALSE(fs::exists("cwl-pics.dat"));
  run = runCelwheel("import --sheet ok.png --name walk --replace walk.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(readScreen("walk.cwl"));
  // The catalogue is a count with a space on each side, then one name per line, each line ending
  // in \r\n.
  EXPECT_EQ(readText("cwl-pics.dat"), " 1 \r\nwalk\r\n");
}

// ---- --name lists the animation as a save does ----

TEST_F(ImportTest, NameIsListedInTheCatalogueOfTheOutputsFolder) {
  writeArgbPng("ok.png", 59, 59, cornerFrame(59, 59, 0xFF000000));
  fs::create_directory("anims");

  // No catalogue yet: the import creates it, as the first save does.
  RunResult run = runCelwheel("import --sheet ok.png --name walk anims/walk.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readText("anims/cwl-pics.dat"), " 1 \r\nwalk\r\n");
  EXPECT_TRUE(readScreen("anims/walk.cwl"));
  EXPECT_FALSE(fs::exists("cwl-pics.dat")) << "the catalogue of OUT's folder, not ours";

  // A second name is appended; an existing one is not listed twice.
  run = runCelwheel("import --sheet ok.png --name jump anims/jump.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  // walk is listed already, so the count ends at 2 and walk keeps its place ahead of jump.
  run = runCelwheel("import --sheet ok.png --name walk --replace anims/walk.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readText("anims/cwl-pics.dat"), " 2 \r\nwalk\r\njump\r\n");

  // A catalogue found under another case keeps its name, as saving keeps it.
  writeText("CWL-PICS.DAT", " 1 \r\nrun\r\n");
  run = runCelwheel("import --sheet ok.png --name hop hop.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readText("CWL-PICS.DAT"), " 2 \r\nrun\r\nhop\r\n");
  // On a file system that tells case apart, a second catalogue in lower case would show up here.
  EXPECT_FALSE(fs::exists("cwl-pics.dat"));
}

// Imports into one folder at the same moment each add their name to the catalogue in turn.
TEST_F(ImportTest, ImportsAtTheSameMomentListEveryName) {
  writeArgbPng("ok.png", 59, 59, cornerFrame(59, 59, 0xFF000000));
  fs::create_directory("anims");
  std::string command;
  std::vector<std::string> names;
  // Twenty names, cata to catt, each with its own output file, so the catalogue is what the
  // imports compete for.
  for (char letter = 'a'; letter < 'a' + 20; ++letter) {
    names.push_back(std::string("cat") + letter);
    // The imports go to the background in one shell command. runCelwheel would not do here,
    // because it waits for each run and uses fixed names for the captured output.
    command += std::string(CELWHEEL_BINARY) + " import --sheet ok.png --name " + names.back() +
               " anims/" + names.back() + ".cwl >/dev/null & ";
  }
  // A plain wait returns 0 whatever its jobs returned, so this shows just that the shell ran; the
  // catalogue below tells whether the imports worked.
  ASSERT_EQ(std::system((command + "wait").c_str()), 0);
  const std::string catalogue = readText("anims/cwl-pics.dat");
  // If two imports read the same old catalogue, the later write would lose the other's name and
  // the count would be under 20.
  EXPECT_TRUE(catalogue.starts_with(" 20 \r\n")) << catalogue;
  for (const std::string& name : names) {
    // The line ends on both sides make this match a whole entry.
    EXPECT_NE(catalogue.find("\n" + name + "\r\n"), std::string::npos)
        << name << " in " << catalogue;
  }
}

// A program that keeps the folder held too long makes the next give up with what to do.
TEST_F(ImportTest, ACatalogueHeldTooLongIsReportedNotWaitedForEndlessly) {
  fs::create_directory("anims");
  // The parent takes the folder without waiting and keeps it until the end of the test, so it is
  // held for as long as the child is trying.
  const Result<FolderLock> held = FolderLock::take("anims", std::chrono::milliseconds(0));
  ASSERT_TRUE(held) << held.problem().text;
  const pid_t child = fork();
  if (child == 0) {
    // The child allows 50 milliseconds and must then come back with a problem; if the limit were
    // ignored, the waitpid below would not return.
    const Result<FolderLock> second = FolderLock::take("anims", std::chrono::milliseconds(50));
    // A failed check in the child would not reach the parent's results, so the outcome travels as
    // the exit code. _exit also skips the cleanup that the child inherited, which belongs to the
    // parent.
    _exit(!second && second.problem().text ==
                         "another program is changing the folder's files; try again"
              ? 0
              : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second holder gave up";
}

TEST_F(ImportTest, TheEditorLoadsAnImportLikeASavedAnimation) {
  std::string names;
  for (int i = 1; i <= 3; ++i) {
    std::vector<Argb> pixels = cornerFrame(30, 20, 0xFF000000);
    // A grey pixel at column i of row 10 makes the three frames differ.
    pixels[pixelIndex(i, 10, 30)] = 0xFFAAAAAA;
    writeArgbPng("f" + std::to_string(i) + ".png", 30, 20, pixels);
    names += "f" + std::to_string(i) + ".png ";
  }
  const RunResult run = runCelwheel("import --frames " + names + "--name walk walk.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto imported = readScreen("walk.cwl");
  ASSERT_TRUE(imported);

  // Disk command, "Load", then the first name of the catalogue.
  const testing::FinishedRun loaded = testing::runKeys(testing::kToDiskCommand + "2 5 5");
  // The whole screen is compared, not just the panels, so an imported file must look in the editor
  // exactly as it reads from disk, apart from the cursor arrow.
  EXPECT_EQ(testing::describeDifferences(*imported, loaded.withoutArrow()), "");
}

// ---- the man page and the help keep up with the options ----

TEST(ImportHelp, ListsEveryOption) {
  // Collects the help through a pipe from standard output. If the pipe cannot be opened the text
  // stays empty, and each search below fails.
  const std::string help = [] {
    std::string text;
    FILE* pipe = popen("'" CELWHEEL_BINARY "' import --help", "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    // The buffer has no terminating zero, so exactly n bytes are appended each time, until fread
    // returns 0 at the end.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    pclose(pipe);
    return text;
  }();
  for (const char* option : {"--sheet", "--cell", "--gif", "--frames", "--at", "--crop",
                             "--palette", "--background", "--exact", "--name"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace celwheel
