/*
 * Checks the toolbar's pixels against a stored screen and the swatch against the pen colour. The
 * first test plays the opening keys through the scripted host, then decodes both images the same
 * way and gathers the differences by region, so one failure shows where the picture went wrong.
 * The second calls the drawing routine directly, without a session.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formats/screen_image.h"
#include "layout/fixed_tables.h"
#include "support/scripted_run.h"
#include "toolbar/toolbar_drawing.h"

namespace celwheel {
namespace {

// A file that cannot be opened gives an empty vector, which the caller's size check reports.
std::vector<std::uint8_t> readReference(const std::string& name) {
  std::ifstream in(std::string(CELWHEEL_REFERENCE) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A pixel is two bits, so the byte is shifted down and masked with 3.
int pixelOf(const std::uint8_t* image, int x, int y) {
  return (image[GraphicsMemory::byteOffset(x, y)] >> GraphicsMemory::bitShift(x)) & 3;
}

// Where a pixel lies, so that a mismatch report says which picture went wrong.
std::string regionOf(int x, int y) {
  if (x >= 40 && x <= 280 && y <= 40) {
    // Slots are 20 pixels square, twelve to a row. The limits keep the closing grid lines in the
    // last slots: (280,40) would give column 12 and row 2, but is held to 11 and 1, which is slot
    // 24.
    const int slot = 1 + std::min((x - 40) / 20, 11) + 12 * std::min(y / 20, 1);
    return "toolbar slot " + std::to_string(slot);
  }
  return "work screen";
}

// The screen after start-up, the title key and F1, against the classic platform's picture.
TEST(ToolbarDrawing, OpenToolbarMatchesTheReferenceScreen) {
  const std::vector<std::uint8_t> file = readReference("toolbar-open.cwl");
  // The size must hold before the header is skipped, or the pointer below could leave the data.
  ASSERT_EQ(file.size(), kScreenImageFileBytes) << "reference screen missing or truncated";
  const std::uint8_t* expected = file.data() + kScreenImageHeaderBytes;

  testing::ScriptedRun run("<Enter> <F1>");
  run.run();
  const std::uint8_t* got = run.memory().bytes().data();

  std::map<std::string, int> differencesByRegion;
  std::ostringstream firstDifferences;
  int shown = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int want = pixelOf(expected, x, y);
      const int have = pixelOf(got, x, y);
      if (want == have) continue;
      ++differencesByRegion[regionOf(x, y)];
      // Only the first 40 differences are listed, while the count by region above takes in them
      // all.
      if (shown++ < 40)
        firstDifferences << "  (" << x << "," << y << ") expected " << want << " got " << have
                         << "\n";
    }
  }
  std::ostringstream report;
  for (const auto& [region, count] : differencesByRegion)
    report << "  " << region << ": " << count << " pixels\n";
  EXPECT_TRUE(differencesByRegion.empty()) << "differing pixels by region:\n"
                                           << report.str() << "first differences:\n"
                                           << firstDifferences.str();

  // The pixel comparison covers every byte that carries pixels; the gaps must match too.
  for (std::size_t i = 0; i < kImageBytes; ++i) {
    // Even and odd rows lie in separate banks of 100 rows of 80 bytes, so the bytes after the
    // first 8000 of each bank carry no pixels.
    const bool gap = (i >= 8000 && i < kOddRowBase) || i >= kOddRowBase + 8000;
    if (!gap) continue;
    EXPECT_EQ(got[i], 0) << "unused image byte " << i;
    EXPECT_EQ(expected[i], 0) << "unused reference byte " << i;
  }
}

// The swatch shows the pen colour, colour 0 as an empty cell, and its cell keeps its grid lines.
TEST(ToolbarDrawing, SwatchShowsThePenColour) {
  const FixedTables tables = FixedTables::load();
  for (int drawColor = 0; drawColor <= 3; ++drawColor) {
    // New memory for each colour, so no swatch can pass on what the last one left.
    GraphicsMemory memory;
    Graphics graphics(memory);
    drawToolbar(graphics, tables, drawColor);
    for (int y = kColourSwatch.y1; y <= kColourSwatch.y2; ++y)
      for (int x = kColourSwatch.x1; x <= kColourSwatch.x2; ++x)
        ASSERT_EQ(memory.pixel(x, y), drawColor)
            << "pen colour " << drawColor << " at " << x << "," << y;
    // The grid line at x = 100 stays lit for each colour, and the pixels just inside the cell stay
    // empty, so the swatch does not spread to its borders.
    EXPECT_EQ(memory.pixel(100, 30), 3) << "pen colour " << drawColor;
    EXPECT_EQ(memory.pixel(102, 30), 0) << "pen colour " << drawColor;
    EXPECT_EQ(memory.pixel(118, 30), 0) << "pen colour " << drawColor;
  }
}

}  // namespace
}  // namespace celwheel
