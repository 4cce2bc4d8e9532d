#pragma once
// Key scripts that reach a toolbar slot, so no test counts steps by hand.
#include <string>
#include <string_view>

namespace celwheel::testing {

// The slots the tests use.
inline constexpr int kDropSlot = 11;
inline constexpr int kLiftSlot = 12;
inline constexpr int kColourSlot = 16;
inline constexpr int kBackgroundSlot = 17;
inline constexpr int kPaletteSlot = 18;
inline constexpr int kPlaybackSlot = 19;
inline constexpr int kDiskSlot = 22;
inline constexpr int kClearSlot = 23;
inline constexpr int kExitSlot = 24;

// From the drawing loop: F1, then the pointer from slot 1 to `slot` the short way round ("6"
// forward, "4" back). Ends in a space, so more keys can follow.
inline std::string toolbarAt(int slot) {
  std::string keys = "<F1> ";
  const int forward = slot - 1;
  const int back = 24 - forward;
  if (forward == 0) return keys;
  keys += forward <= back ? "6*" + std::to_string(forward) : "4*" + std::to_string(back);
  return keys + " ";
}

// The same, then "5": the slot's command starts.
inline std::string runSlot(int slot) {
  return toolbarAt(slot) + "5 ";
}

// A key script built up in turn, which knows where the toolbar pointer was left, so each command
// is reached the short way from there.
class KeyPlan {
 public:
  KeyPlan& keys(std::string_view more) {
    text_ += std::string(more) + " ";
    return *this;
  }
  // Opens the toolbar and starts the command of `target`.
  KeyPlan& slot(int target) {
    const int forward = (target - slot_ + 24) % 24;
    text_ += "<F1> ";
    if (forward != 0) {
      text_ += forward <= 12 ? "6*" + std::to_string(forward) : "4*" + std::to_string(24 - forward);
    }
    text_ += " 5 ";
    slot_ = target;
    return *this;
  }
  // The script from the title on.
  [[nodiscard]] std::string text() const { return "<Enter> " + text_; }

 private:
  std::string text_;
  int slot_ = 1;
};

}  // namespace celwheel::testing
