// celwheel export: WebP and APNG animations, frame times, and reels of several files.
#include <gtest/gtest.h>

#include "export_test_support.h"

namespace celwheel {
namespace {

using namespace export_tests;

// Both rows export the same five panels and times; just the transparency and the loop count
// differ, so one table of frame ends serves both.
TEST_F(AnimatedExportTest, WebpFramesTimesLoopAndTransparencyReadBackByTheDemuxer) {
  struct Case {
    std::vector<std::string> args;
    bool transparent;
    int loopCount;
  };
  // Without --loop the file says 0, which in WebP means repeat without end.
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
    // A panel is 59 pixels square, and --scale 2 doubles it to 118.
    EXPECT_EQ(webp.width, 118);
    EXPECT_EQ(webp.height, 118);
    EXPECT_EQ(webp.loopCount, c.loopCount);
    ASSERT_EQ(webp.frames.size(), 5u);
    // The demuxer gives the time at which a frame ends, not how long it lasts. The list 40,65
    // repeats its last entry and the hold replaces the final one, so the frames last 40, 65, 65,
    // 65 and 300 ms, which add up to 40, 105, 170, 235 and 535.
    const int endsMs[5] = {40, 105, 170, 235, 535};
    for (int i = 0; i < 5; ++i) {
      const std::vector<int> expected = frameOf('a', 3 + i, 2);
      // Transparent output is compared with colour 0 cleared in the expected frame too, since a
      // clear pixel no longer carries that colour.
      EXPECT_TRUE(webp.frames[i].colours == (clear ? clearedZero(expected) : expected))
          << "frame " << i;
      EXPECT_EQ(webp.frames[i].endMs, endsMs[i]) << "frame " << i;
    }
  }
}

// Walks the chunks of one file, checks their order and numbering, and gathers the image data by
// frame so that each frame can be decoded alone by an ordinary PNG reader.
TEST_F(AnimatedExportTest, ApngChunksHoldEveryFrameAndViewersWithoutThemShowTheFirst) {
  ASSERT_EQ(runExport({"--apng", path("out.png"), "--panels", "5-8", "--frame-ms", "25,40,1500",
                       "--loop", "2", "--transparent"}),
            0);
  // A plain PNG reader shows the first frame, with colour 0 clear.
  const DecodedPng still = readIndexedPng(path("out.png"));
  ASSERT_EQ(still.width, 59);
  EXPECT_EQ(std::vector<int>(still.indices.begin(), still.indices.end()), frameOf('a', 5, 1));

  const std::vector<PngChunk> chunks = pngChunks(readFileBytes(path("out.png")));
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
    std::vector<std::uint8_t> control;
    std::vector<std::uint8_t> data;
    std::string dataType;
  };
  std::vector<Frame> frames;
  // One counter runs through both chunk types. The first frame's IDAT carries no number, so with
  // one data chunk a frame the order is fcTL 0, fcTL 1, fdAT 2, fcTL 3, fdAT 4 and so on.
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
      if (chunk.type == "fdAT") {
        EXPECT_EQ(be32(&chunk.data[0]), sequence++);
        // The four bytes of the sequence number come before the compressed data and are no part of
        // it; left in, they would spoil the stream rebuilt below.
        skip = 4;
      }
      frames.back().dataType = chunk.type;
      // A frame's stream may be split over several chunks, so the pieces are appended in file
      // order.
      frames.back().data.insert(frames.back().data.end(),
                                chunk.data.begin() + static_cast<std::ptrdiff_t>(skip),
                                chunk.data.end());
    }
  }
  EXPECT_EQ(palette,
            (std::vector<std::uint8_t>{0, 0, 0, 0, 0xAA, 0xAA, 0xAA, 0, 0xAA, 0xAA, 0xAA, 0xAA}));
  // One alpha entry is enough: PNG treats palette entries beyond the end of tRNS as opaque, so
  // colour 0 alone is clear.
  EXPECT_EQ(alphas, (std::vector<std::uint8_t>{0}));
  ASSERT_EQ(frames.size(), 4u);
  const int delays[4][2] = {{1, 40}, {1, 25}, {3, 2}, {3, 2}};  // 25 ms, 40 ms, then 1.5 s
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const std::vector<std::uint8_t>& c = frames[i].control;
    // Width, height and the two offsets: each frame covers the full 59 by 59 picture from its top
    // left corner, not just the part that changed.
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
    // The file's own IHDR fits each frame because all of them are full size.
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
  // Numerator and denominator are 16-bit fields. 65535 ms reduces by 5 to 13107/200 and fits.
  // 65537/1000 cannot be reduced and its numerator is too large, so it is rounded to 6554
  // hundredths, which stay unreduced.
  const Case cases[] = {
      {100, {1, 10}},        {25, {1, 40}},         {33, {33, 1000}},     {1500, {3, 2}},
      {65535, {13107, 200}}, {655350, {13107, 20}}, {65537, {6554, 100}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(delayFraction(c.ms), c.fraction) << c.ms << " ms";
  }
}

TEST(FrameTimes, AListOneAFrameTheLastRepeatedThenTheHold) {
  struct Case {
    int frames;
    std::vector<int> list;
    std::optional<int> hold;
    std::vector<int> expected;  // empty: refused
  };
  // The hold replaces the last frame's time and is not added to it, so a single frame with a hold
  // of 900 lasts 900 and not 1000.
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
    if (c.expected.empty()) {
      ASSERT_FALSE(times) << c.frames << " frames";
      // The text is fixed to the one refused row, three times for two frames; another refused row
      // would need its own.
      EXPECT_EQ(times.problem().text, "--frame-ms gives 3 times for 2 frames");
    } else {
      ASSERT_TRUE(times) << c.frames << " frames";
      EXPECT_EQ(*times, c.expected) << c.frames << " frames";
    }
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
  // The first three come from b.cwl:2-4 and the fourth from anim.cwl:14. The second b.cwl has no
  // range of its own and takes 1-2 from --panels.
  const std::pair<char, int> expected[] = {{'b', 2},  {'b', 3}, {'b', 4},
                                           {'a', 14}, {'b', 1}, {'b', 2}};
  ASSERT_EQ(gif->ImageCount, 6);
  for (int i = 0; i < 6; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    // The decoded picture holds one byte a pixel, row after row, so 59 * 59 values make up the
    // frame.
    const std::vector<int> pixels(image.RasterBits, image.RasterBits + 59 * 59);
    EXPECT_EQ(pixels, frameOf(expected[i].first, expected[i].second, 1)) << "frame " << i;
  }
}

}  // namespace
}  // namespace celwheel
