// The ball task of tool mode as a user would do it, with the keys alone: the script in
// fixtures/ball is run, its animation exported as a GIF of panels 1 to 6 at four times the size,
// and the frames must show the ball moving down and up a letter cell a frame, nothing left behind.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export/export_command.h"
#include "machine/pointer_event.h"
#include "support/scripted_run.h"
#include "support/temp_directory.h"

namespace celwheel {
namespace {

constexpr int kMostKeys = 120;  // the goal for the task with the keys alone
constexpr int kScale = 4;

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// The pixels of colour 3 in each frame.
std::vector<std::set<std::pair<int, int>>> ballFrames(const std::string& file) {
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(file.c_str(), &error));
  std::vector<std::set<std::pair<int, int>>> frames;
  if (!gif || DGifSlurp(gif.get()) != GIF_OK) return frames;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    std::set<std::pair<int, int>> ball;
    for (int y = 0; y < image.ImageDesc.Height; ++y) {
      for (int x = 0; x < image.ImageDesc.Width; ++x) {
        if (image.RasterBits[y * image.ImageDesc.Width + x] == 3) ball.insert({x, y});
      }
    }
    frames.push_back(std::move(ball));
  }
  return frames;
}

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(CELWHEEL_FIXTURES) + "/ball/" + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The animation file a script saves as "ball", run in tool mode in a folder of its own.
std::vector<char> ballMadeBy(const std::string& script) {
  testing::InTemporaryDirectory folder;
  testing::ScriptedRun run(script);
  run.editor->setMode(EditorMode::Tools);
  run.run();
  std::ifstream in("ball.cwl", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BallTask, KeysAloneMakeTheGifInAtMost120Keys) {
  const std::string text = fixture("keys-only.keys");
  ASSERT_FALSE(text.empty());
  const Result<KeyScript> script = parseKeyScript(text);
  ASSERT_TRUE(script) << script.problem().text;
  const auto keys = static_cast<int>(script->expanded().size());
  EXPECT_LE(keys, kMostKeys);
  std::cout << "the ball task with the keys alone: " << keys << " keys\n";

  testing::InTemporaryDirectory folder;
  testing::ScriptedRun run(text);
  run.editor->setMode(EditorMode::Tools);
  run.run();
  std::vector<std::string> args = {"export",   "ball.cwl", "--gif",   "ball.gif",
                                   "--panels", "1-6",      "--scale", std::to_string(kScale)};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  ASSERT_EQ(runExportCommand(static_cast<int>(argv.size()), argv.data()), 0);

  const auto frames = ballFrames("ball.gif");
  ASSERT_EQ(frames.size(), 6u);
  ASSERT_GT(frames[0].size(), 50u * kScale * kScale) << "a filled ball of radius 5";
  // Down a letter cell a frame three times, then up twice; the same ball, and only it, each time.
  const int down[] = {0, 8, 16, 24, 16, 8};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    std::set<std::pair<int, int>> moved;
    for (const auto& [x, y] : frames[0]) moved.insert({x, y + down[i] * kScale});
    EXPECT_TRUE(frames[i] == moved) << "frame " << i + 1;
  }
}

// The page's way (tests/web/ball_tests.js plays the same script there and exports through the
// dialog): the same ball as the keys alone, each click, drag or key one action.
TEST(BallTask, ThePointerAndTheNKeyMakeTheSameBall) {
  const std::string text = fixture("pointer.keys");
  const Result<KeyScript> script = parseKeyScript(text);
  ASSERT_TRUE(script) << script.problem().text;
  int actions = 0;
  for (const KeyString& key : script->expanded()) {
    const std::optional<PointerEvent> event = pointerOf(key);
    // A drag's moves and its release belong to the press that began it.
    if (!event || event->action == PointerAction::Press) ++actions;
  }
  std::cout << "the ball task with the pointer and N: " << actions << " actions\n";
  const std::vector<char> byPointer = ballMadeBy(text);
  ASSERT_FALSE(byPointer.empty()) << "the script saved no ball.cwl";
  EXPECT_TRUE(byPointer == ballMadeBy(fixture("keys-only.keys")));
}

}  // namespace
}  // namespace celwheel
