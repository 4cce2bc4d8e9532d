// Random keys through the whole editor. At every rest of the drawing loop (the F1 trap is on only
// there) the checks are: the cursor is inside the edit cell; the screen without the arrow differs
// from the one at the previous rest by at most the plotted pixel (or, after the toolbar was used,
// only inside the panels and the edit cell); and the frames, gaps and margins are as set up.
// CELWHEEL_SOAK_KEYS sets the number of keys (default 100000).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "editor/work_screen.h"
#include "machine/host.h"
#include "session/editor_loop.h"
#include "support/screen_checks.h"
#include "support/temp_directory.h"

namespace celwheel {
namespace {

class SoakHost final : public Host {
 public:
  SoakHost(Keyboard& keyboard, long long keys, unsigned seed)
      : keyboard_(keyboard), keysLeft_(keys), random_(seed) {}

  void attach(Editor& editor) { editor_ = &editor; }

  void pumpInput(InputWait wait) override {
    if (keyboard_.trapOn()) checkRest();
    if (keyboard_.hasKeys() || keyboard_.trapPending()) return;
    if (keysLeft_ == 0) {
      if (wait == InputWait::UntilInput) quit_ = true;
      return;
    }
    --keysLeft_;
    KeyString key = nextKey();
    if (isFunctionKey1(key) && keyboard_.trapOn()) toolbarUsed_ = true;
    keyboard_.press(key);
  }
  void present() override {}
  void delaySteps(std::int64_t) override {}
  [[nodiscard]] bool quitRequested() const override { return quit_ || failed_; }

  [[nodiscard]] long long rests() const { return rests_; }
  [[nodiscard]] const std::string& failure() const { return failure_; }

 private:
  KeyString nextKey() {
    const int r = std::uniform_int_distribution<int>(0, 99)(random_);
    const EditorState& state = editor_->state;
    KeyString key;
    if (r < 40) {
      key = charKey(static_cast<char>('1' + std::uniform_int_distribution<int>(0, 8)(random_)));
    } else if (r < 50) {
      key = "5";
    } else if (r < 58) {
      key = functionKey(1);
    } else if (r < 64) {
      key = escKey();
    } else if (r < 68) {
      key = r < 66 ? "+" : "-";
    } else if (r < 76) {
      key = charKey(static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(random_)));
    } else if (r < 80) {
      key = charKey(static_cast<char>('A' + std::uniform_int_distribution<int>(0, 25)(random_)));
    } else if (r < 84) {
      key = functionKey(std::uniform_int_distribution<int>(2, 10)(random_));
    } else if (r < 88) {
      const int scans[] = {kScanUp,   kScanDown, kScanLeft, kScanRight,
                           kScanHome, kScanEnd,  kScanDel};
      key = scanKey(scans[std::uniform_int_distribution<int>(0, 6)(random_)]);
    } else if (r < 92) {
      const char others[] = {kEnterChar, kBackspaceChar, kTabChar, ' ', '0', '.', '#'};
      key = charKey(others[std::uniform_int_distribution<int>(0, 6)(random_)]);
    } else {
      // Walk the toolbar pointer towards the command slots more often.
      key = r < 96 ? "6" : "4";
    }
    // The exit slot is left out: "5" on slot 24 in the selection loop would end the run.
    if (key == "5" && !keyboard_.trapOn() && state.toolbarSlot == kSlotCount) key = "4";
    return key;
  }

  void fail(const std::string& what) {
    if (!failed_) failure_ = what + " (after rest " + std::to_string(rests_) + ")";
    failed_ = true;
  }

  void checkRest() {
    ++rests_;
    const EditorState& state = editor_->state;
    if (!kEditCellInside.contains({state.cursorX, state.cursorY})) {
      fail("cursor outside the edit cell");
      return;
    }
    const GraphicsMemory plain = testing::withArrowToggled(
        editor_->display().memory(), editor_->buffers.cursorArrow, {state.cursorX, state.cursorY});
    if (!haveSetUp_) {
      setUp_ = plain;
      haveSetUp_ = true;
      buildFixedMask();
    }
    const ImageBytes& now = plain.bytes();
    for (std::size_t i = 0; i < kImageBytes; i += sizeof(std::uint64_t)) {
      std::uint64_t a = 0;
      std::uint64_t b = 0;
      std::uint64_t mask = 0;
      std::memcpy(&a, now.data() + i, sizeof a);
      std::memcpy(&b, setUp_.bytes().data() + i, sizeof b);
      std::memcpy(&mask, fixedMask_.data() + i, sizeof mask);
      if (((a ^ b) & mask) != 0) {
        fail("image bytes from " + std::to_string(i) + " outside the cells changed");
        return;
      }
    }
    if (havePrevious_ && !toolbarUsed_) {
      // A drawing key may change the plotted pixel and nothing else.
      GraphicsMemory expected = previous_;
      expected.setPixel(state.cursorX, state.cursorY, plain.pixel(state.cursorX, state.cursorY));
      if (expected.bytes() != now) {
        fail(
            "a drawing key changed more than the plotted pixel: the arrow was not drawn exactly "
            "once\n" +
            testing::describeDifferences(expected, plain));
        return;
      }
    }
    previous_ = plain;
    havePrevious_ = true;
    toolbarUsed_ = false;
  }

  // Bits of the pixels outside the panels' and the edit cell's insides, per image byte.
  void buildFixedMask() {
    fixedMask_.fill(0);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (insideAnyCell(x, y)) continue;
        fixedMask_[GraphicsMemory::byteOffset(x, y)] |=
            static_cast<std::uint8_t>(3 << GraphicsMemory::bitShift(x));
      }
    }
  }

  bool insideAnyCell(int x, int y) const {
    if (kEditCellInside.contains({x, y})) return true;
    for (int i = 1; i <= kPanelCount; ++i)
      if (panelInside(editor_->tables, i).contains({x, y})) return true;
    return false;
  }

  Keyboard& keyboard_;
  Editor* editor_ = nullptr;
  long long keysLeft_;
  std::mt19937 random_;
  bool quit_ = false;
  bool failed_ = false;
  std::string failure_;
  long long rests_ = 0;
  bool toolbarUsed_ = false;
  GraphicsMemory setUp_;
  GraphicsMemory previous_;
  ImageBytes fixedMask_{};
  bool haveSetUp_ = false;
  bool havePrevious_ = false;
};

TEST(Soak, RandomKeysKeepTheWorkScreenWhole) {
  const char* setting = std::getenv("CELWHEEL_SOAK_KEYS");
  const long long keys = setting != nullptr ? std::atoll(setting) : 100000;
  // Saving writes files: keep them in a directory of their own.
  const testing::InTemporaryDirectory directory;

  Display display;
  Keyboard keyboard;
  SoakHost host(keyboard, keys, 20261222u);
  Platform platform(display, keyboard, host);
  Editor editor(platform);
  host.attach(editor);
  runEditor(editor);

  EXPECT_EQ(host.failure(), "");
  EXPECT_GT(host.rests(), keys / 20) << "the drawing loop was really reached";
}

}  // namespace
}  // namespace celwheel
