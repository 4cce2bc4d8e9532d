#pragma once
// The fingers on the window, for the one gesture the mouse SDL makes of a touch cannot give: a
// second finger down makes the touch the right button (Esc), as the page takes it, and the mouse
// made of the fingers is not heard again until every finger is up.
#include <cstdint>
#include <set>

namespace celwheel {

class TouchFingers {
 public:
  // A finger went down; true when it makes the touch a right click.
  bool down(std::int64_t finger);
  void up(std::int64_t finger);
  // Whether the mouse SDL makes of the fingers is not heard now.
  [[nodiscard]] bool ignoringTouchMouse() const { return twoFingers_; }

 private:
  std::set<std::int64_t> down_;
  bool twoFingers_ = false;
};

}  // namespace celwheel
