// celwheel export: GIF animations, their frames, times, loops and transparency.
#include <gtest/gtest.h>

#include "export_test_support.h"

namespace celwheel {
namespace {

using namespace export_tests;

// ---- the GIF ----

TEST_F(ExportTest, GifFramesAreThePanelInsidesInOrderWithCarriedDelays) {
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

  const int expectedDelays[5] = {3, 2, 3, 2, 3};  // 25 ms each: 2.5 hundredths, carried
  for (int frame = 0; frame < 5; ++frame) {
    const int panel = 3 + frame;
    const SavedImage& image = gif->SavedImages[frame];
    SCOPED_TRACE("panel " + std::to_string(panel));
    ASSERT_EQ(image.ImageDesc.Width, 118);
    ASSERT_EQ(image.ImageDesc.Height, 118);
    EXPECT_EQ(image.ImageDesc.ColorMap, nullptr);
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), frame, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, expectedDelays[frame]);

    auto at = [&](int x, int y) { return int{image.RasterBits[y * 118 + x]}; };
    // The corner markers prove the cut is the inside, not the frame.
    EXPECT_EQ(at(0, 0), 1);
    EXPECT_EQ(at(1, 1), 1);
    EXPECT_EQ(at(117, 117), 2);
    int barPixels = 0;
    for (int x = 0; x < 118; ++x) barPixels += at(x, 2 * panel) == 3 ? 1 : 0;
    EXPECT_EQ(barPixels, 2 * 3 * panel);
    int mismatches = 0;
    for (int y = 0; y < 118; ++y) {
      for (int x = 0; x < 118; ++x) mismatches += at(x, y) != panelPixel(panel, x / 2, y / 2);
    }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST_F(ExportTest, GifLoopOptionCountsPlaysInAll) {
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
  const Case cases[] = {
      {100, {10, 10, 10}},      {20, {2, 2, 2}},     {25, {3, 2, 3, 2}},
      {33, {3, 4, 3, 3, 4, 3}}, {125, {13, 12, 13}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frameDelaysCs(std::vector<int>(c.delaysCs.size(), c.frameMs)), c.delaysCs)
        << c.frameMs << " ms";
  }
  // Over a long run the total stays within half a hundredth of the asked time.
  int total = 0;
  for (const int d : frameDelaysCs(std::vector<int>(14, 33))) total += d;
  EXPECT_EQ(total, 46);  // 462 ms
}

// ---- GIF times and transparency ----

TEST_F(AnimatedExportTest, GifTakesATimeForEachFrameAndClearsTransparentFrames) {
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

}  // namespace
}  // namespace celwheel
