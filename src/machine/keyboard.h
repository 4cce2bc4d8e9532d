#pragma once
// The keyboard buffer and the F1 trap. Hosts press keys into it as they arrive; the program polls.
// Like the classic buffer it holds 15 keys and drops further ones. While the trap is on, an F1
// press is not buffered but sets a flag that the next poll takes ahead of the waiting keys.
// Pointer events come in only while the gate lets them (the classic program has no pointer), and
// a move of the pointer replaces the move still waiting before it, so that moves never crowd keys
// out.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "machine/key_string.h"

namespace celwheel {

class Keyboard {
 public:
  static constexpr std::size_t kCapacity = 15;

  // false when the key was dropped because the buffer is full.
  bool press(const KeyString& key);
  [[nodiscard]] std::optional<KeyString> take();
  // Takes the first `key` waiting out of the buffer, the others keeping their order; false when
  // none waits.
  bool takeFirst(const KeyString& key);
  [[nodiscard]] bool hasKeys() const { return count_ > 0; }
  [[nodiscard]] std::size_t size() const { return count_; }
  void clear();

  // Pointer events are dropped unless `takesPointer` is set and answers true.
  void setPointerGate(std::function<bool()> takesPointer) {
    takesPointer_ = std::move(takesPointer);
  }

  void setTrap(bool on);
  [[nodiscard]] bool trapOn() const { return trapOn_; }
  // True once for each F1 pressed while the trap was on, while it is still on.
  bool takeTrap();
  [[nodiscard]] bool trapPending() const { return trapPending_; }

 private:
  std::array<KeyString, kCapacity> keys_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  bool trapOn_ = false;
  bool trapPending_ = false;
  std::function<bool()> takesPointer_;
};

}  // namespace celwheel
