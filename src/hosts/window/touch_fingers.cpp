#include "hosts/window/touch_fingers.h"

namespace celwheel {

bool TouchFingers::down(std::int64_t finger) {
  down_.insert(finger);
  if (down_.size() < 2 || twoFingers_) return false;
  twoFingers_ = true;
  return true;
}

// SDL sends the mouse it makes of a finger before the finger's own event, so the last finger's
// mouse release comes while the touch is still a right click, and is not heard.
void TouchFingers::up(std::int64_t finger) {
  down_.erase(finger);
  if (down_.empty()) twoFingers_ = false;
}

}  // namespace celwheel
