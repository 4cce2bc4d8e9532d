// celwheel export: sprite sheets and their JSON layout.
#include <gtest/gtest.h>

#include "export_test_support.h"

namespace celwheel {
namespace {

using namespace export_tests;

// ---- the sprite sheet ----

TEST_F(ExportTest, SheetPutsThePanelInsidesSideBySide) {
  // Scale 3 turns each 59-pixel inside into a 177-pixel cell, so the two cells make a sheet 354
  // wide and 177 high, with no gap between them.
  ASSERT_EQ(runExport({"--sheet", path("sheet.png"), "--panels", "13-14", "--scale", "3"}), 0);
  const DecodedPng png = readIndexedPng(path("sheet.png"));
  ASSERT_EQ(png.width, 2 * 59 * 3);
  ASSERT_EQ(png.height, 59 * 3);
  EXPECT_EQ(png.palette.size(), 4u);
  for (int k = 0; k < 2; ++k) {
    const int panel = 13 + k;
    // Panel 14 starts at column 177, straight after panel 13's last column, 176.
    const int left = k * 177;
    SCOPED_TRACE("panel " + std::to_string(panel));
    EXPECT_EQ(png.at(left, 0), 1);
    EXPECT_EQ(png.at(left + 176, 176), 2);
    int mismatches = 0;
    for (int y = 0; y < 177; ++y) {
      for (int x = 0; x < 177; ++x) {
        // Integer division takes a 3x3 block back to its one fixture pixel: columns 174 to 176 all
        // give 58, the last column of the inside.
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
  // Panel 14's cell starts at column 13 * 59 = 767. Its bar begins one pixel further in, so a cut
  // that is off by one column fails here.
  EXPECT_EQ(all.at(13 * 59, 14), 0);
  EXPECT_EQ(all.at(13 * 59 + 1, 14), 3);  // panel 14's bar lies on its row 14
}

TEST_F(AnimatedExportTest, SheetJsonRectanglesAreWhereTheFramesAre) {
  // Three sources give six frames, 2 + 3 + 1, and panel 3 of b.cwl comes up twice.
  ASSERT_EQ(runExportOf({path("anim.cwl") + ":13-14", path("b.cwl") + ":2-4", path("b.cwl") + ":3",
                         "--sheet", path("s.png"), "--columns", "4", "--padding", "3", "--scale",
                         "2", "--json", path("s.json"), "--frame-ms", "80", "--hold-last", "400"}),
            0);
  const DecodedPng sheet = readIndexedPng(path("s.png"));
  // Padding lies between cells only, not around the edge: three gaps across and one down give 481
  // x 239.
  ASSERT_EQ(sheet.width, 4 * 118 + 3 * 3);
  ASSERT_EQ(sheet.height, 2 * 118 + 3);
  // The ordered parser keeps the keys as written. A sorting one would put "b.cwl:3 #2" before
  // "b.cwl:4" and break the match with the lists below.
  const auto json = nlohmann::ordered_json::parse(readFileBytes(path("s.json")));
  const std::pair<char, int> sources[] = {{'a', 13}, {'a', 14}, {'b', 2},
                                          {'b', 3},  {'b', 4},  {'b', 3}};
  // The frame names are keys of one JSON object, so the second use of a panel needs the suffix to
  // stay distinct.
  const char* names[] = {"anim.cwl:13", "anim.cwl:14", "b.cwl:2",
                         "b.cwl:3",     "b.cwl:4",     "b.cwl:3 #2"};
  ASSERT_EQ(json["frames"].size(), 6u);
  // One flag for each sheet pixel, set where a frame lies, so that what is left over can be
  // checked afterwards.
  std::vector<int> covered(static_cast<std::size_t>(sheet.width) * sheet.height, 0);
  const auto index = [](int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  };
  int i = 0;
  for (const auto& [name, frame] : json["frames"].items()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(name, names[i]);
    const int x = frame["frame"]["x"];
    const int y = frame["frame"]["y"];
    // The step is 118 + 3 = 121. Frame 5 lands in column 1 of row 1, at (121, 121).
    EXPECT_EQ(x, (i % 4) * 121);
    EXPECT_EQ(y, (i / 4) * 121);
    EXPECT_EQ(frame["frame"]["w"], 118);
    EXPECT_EQ(frame["frame"]["h"], 118);
    EXPECT_EQ(frame["sourceSize"], (nlohmann::ordered_json{{"w", 118}, {"h", 118}}));
    // The hold time replaces the last frame's 80 ms and is not added to it.
    EXPECT_EQ(frame["duration"], i == 5 ? 400 : 80);
    // Colours in b.cwl are moved up by one, so the right panel taken from the wrong file still
    // shows up as mismatches.
    const std::vector<int> expected = frameOf(sources[i].first, sources[i].second, 2);
    int mismatches = 0;
    for (int v = 0; v < 118; ++v) {
      for (int u = 0; u < 118; ++u) {
        mismatches += sheet.at(x + u, y + v) != expected[index(u, v, 118)];
        covered[index(x + u, y + v, sheet.width)] = 1;
      }
    }
    EXPECT_EQ(mismatches, 0);
    ++i;
  }
  // Padding and the empty places are colour 0.
  int strayPixels = 0;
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
  // There is one tag for each source argument, not for each file, so b appears twice. Both ends
  // count: 2 to 4 is three frames.
  const auto tags = nlohmann::ordered_json::parse(R"([
      {"name": "anim", "from": 0, "to": 1, "direction": "forward"},
      {"name": "b", "from": 2, "to": 4, "direction": "forward"},
      {"name": "b", "from": 5, "to": 5, "direction": "forward"}])");
  EXPECT_EQ(meta["frameTags"], tags);
}

}  // namespace
}  // namespace celwheel
