#pragma once
// The keys every chooser shares, named once: "2" and "6" step forward, "4" and "8" step back, "5"
// accepts and Esc (`escKey()`, kept with the platform's keys because the window host makes it)
// cancels. Keys are compared as whole key strings, so no two-character key is any of them.
#include <string_view>

#include "machine/key_string.h"

namespace celwheel {

inline constexpr std::string_view kAcceptKey = "5";

inline bool isForwardKey(const KeyString& key) {
  return key == "2" || key == "6";
}
inline bool isBackKey(const KeyString& key) {
  return key == "4" || key == "8";
}
inline bool isStepKey(const KeyString& key) {
  return isForwardKey(key) || isBackKey(key);
}

// The value after a key: forward adds one, back takes one away, any other key leaves it. The value
// wraps at both ends (below `low` it becomes `high`, then above `high` it becomes `low`), so a
// value already outside the range is brought back by any key.
inline int wrapInto(int value, int low, int high) {
  if (value < low) value = high;
  if (value > high) value = low;
  return value;
}
inline int stepWithWrap(int value, const KeyString& key, int low, int high) {
  if (isForwardKey(key)) ++value;
  if (isBackKey(key)) --value;
  return wrapInto(value, low, high);
}

}  // namespace celwheel
