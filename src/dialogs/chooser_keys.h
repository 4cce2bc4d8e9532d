#pragma once
// The step keys every chooser shares: "2" and "6" step forward, "4" and "8" step back, and the
// value wraps at both ends (below `low` it becomes `high`, then above `high` it becomes `low`). Any
// other key leaves the value as it is.
#include "platform/key_string.h"

namespace celwheel {

inline int stepWithWrap(int value, const KeyString& key, int low, int high) {
  if (key == "2" || key == "6") ++value;
  if (key == "4" || key == "8") --value;
  if (value < low) value = high;
  if (value > high) value = low;
  return value;
}

}  // namespace celwheel
