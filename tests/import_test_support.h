/*
 * Turns pixel lists into real PNG and GIF files, runs the built program on them through the shell,
 * and decodes the .cwl it writes back into graphics memory. A test typically calls writeArgbPng or
 * writeGif, then runCelwheel, then readScreen, and compares panels with the fixture's inside or
 * expectEditorFrames. File names are relative, so the writers, the program and the readers must
 * share the current directory. The writers check the libraries with ASSERT_NE, which leaves the
 * writer but not the calling test.
 */
#pragma once
// Shared by the import tests: pictures written with the same libraries, and a fixture in a
// directory of its own that runs the program.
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

namespace celwheel::import_tests {

namespace fs = std::filesystem;

// ---- pictures for the tests, written with the same libraries ----

inline std::size_t pixelIndex(int x, int y, int width) {
  // Both factors are widened before the multiplication, so the product is not limited to int.
  // Passing (0, height, width) gives the pixel count of a whole picture, which cornerFrame uses as
  // a size.
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

inline void writeArgbPng(const std::string& path, int width, int height,
                         const std::vector<Argb>& pixels) {
  // Each pixel is split by shifts into alpha, red, green, blue, so the byte order matches
  // PNG_FORMAT_ARGB whatever the machine's endianness.
  std::vector<std::uint8_t> bytes;
  for (const Argb p : pixels) {
    bytes.insert(bytes.end(),
                 {static_cast<std::uint8_t>(p >> 24), static_cast<std::uint8_t>(p >> 16),
                  static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)});
  }
  // libpng's simplified API wants the struct zeroed and the version set before any call.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_ARGB;
  // The row stride of 0 tells libpng the rows are tightly packed, so pixels must hold exactly
  // width * height entries.
  ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr), 0);
}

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

// Writes one shared colour table and, for each frame, a graphics control extension followed by the
// image. GifMakeMapObject accepts just power-of-two table sizes, so callers pad their colours to
// 2, 4 or 8.
inline void writeGif(const std::string& path, int width, int height,
                     const std::vector<Rgb>& colours, const std::vector<GifFrame>& frames) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  ASSERT_NE(gif, nullptr);
  std::vector<GifColorType> table;
  for (const Rgb c : colours) {
    table.push_back({static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                     static_cast<GifByteType>(c)});
  }
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(table.size()), table.data());
  // Selects GIF89a before the header goes out, since graphics control extensions belong to that
  // version.
  EGifSetGifVersion(gif, true);
  ASSERT_NE(EGifPutScreenDesc(gif, width, height, 8, 0, map), GIF_ERROR);
  for (const GifFrame& f : frames) {
    GraphicsControlBlock control{f.disposal, false, 0, f.transparent};
    GifByteType extension[4];
    const auto length = EGifGCBToExtension(&control, extension);
    ASSERT_NE(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
              GIF_ERROR);
    ASSERT_NE(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr),
              GIF_ERROR);
    std::vector<int> rows;
    // giflib writes lines in the order they are given, so the four interlace passes are laid out
    // here. A height of 10 gives rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    if (f.interlaced) {
      for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int y = start; y < f.height; y += step) rows.push_back(y);
      }
    } else {
      for (int y = 0; y < f.height; ++y) rows.push_back(y);
    }
    for (const int y : rows) {
      std::vector<GifPixelType> line(f.indices.begin() + y * f.width,
                                     f.indices.begin() + (y + 1) * f.width);
      ASSERT_NE(EGifPutLine(gif, line.data(), f.width), GIF_ERROR);
    }
  }
  // EGifPutScreenDesc made its own copy of the table, so this one is still ours to free.
  GifFreeMapObject(map);
  ASSERT_NE(EGifCloseFile(gif, &error), GIF_ERROR);
}

// A missing file reads as an empty string, and binary mode keeps the catalogue's \r\n intact.
inline std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes by the string's length, so embedded zero bytes survive; an existing file is truncated.
inline void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// An animation file holding `memory`, as the editor saves one.
inline void writeAnimation(const fs::path& path, const GraphicsMemory& memory) {
  const auto file = encodeScreenImage(memory.bytes());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// One export's arguments and the import that should take its output back.
struct ExportThenImport {
  const char* exportArgs;
  const char* importArgs;
};

// Gives nullopt when the file is missing, has any size but kScreenImageFileBytes, or is refused by
// screenImageBytes, so a test's ASSERT_TRUE on the result also checks the file format.
inline std::optional<GraphicsMemory> readScreen(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  if (file.size() != kScreenImageFileBytes) return std::nullopt;
  const Result<std::span<const std::uint8_t>> image = screenImageBytes(file);
  if (!image) return std::nullopt;
  GraphicsMemory memory;
  // The image is a span over file, so it has to be loaded before file goes out of scope.
  memory.load(*image);
  return memory;
}

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// The real program, in the test's directory.
inline RunResult runCelwheel(const std::string& args) {
  // The arguments go to the shell unquoted and split at spaces. Standard input is /dev/null, so
  // the program cannot wait for a key.
  const std::string command = "'" CELWHEEL_BINARY "' " + args + " >run.out 2>run.err </dev/null";
  const int raw = std::system(command.c_str());
  RunResult result;
  // A program killed by a signal gives -1, which matches no expected exit status.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = readText("run.out");
  result.err = readText("run.err");
  fs::remove("run.out");
  fs::remove("run.err");
  return result;
}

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
    // The insides are blanked in the imported copy alone, so this also relies on the editor's own
    // work screen having colour 0 there.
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

// ---- frames from PNG files ----

// A w x h frame of colour `fill` with a cyan pixel at its top-left and magenta at bottom-right.
inline std::vector<Argb> cornerFrame(int w, int h, Argb fill) {
  // Needs w and h of at least 1. In a 1x1 frame both marks fall on the same pixel and magenta
  // wins.
  std::vector<Argb> pixels(pixelIndex(0, h, w), fill);
  pixels.front() = 0xFF00AAAA;
  pixels.back() = 0xFFAA00AA;
  return pixels;
}

}  // namespace celwheel::import_tests
