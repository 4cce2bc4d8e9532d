#pragma once
// Key scripts that reach a toolbar slot, so no test counts steps by hand.
#include <string>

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

}  // namespace celwheel::testing
