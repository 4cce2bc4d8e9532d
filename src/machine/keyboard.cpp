/*
 * Keeps waiting keys in a ring: head_ is the oldest, and the count_ entries from there wrap at
 * kCapacity. Arrivals are sorted before they are stored: F1 under the trap becomes a flag, pointer
 * events must pass the gate, and the rest join the tail. Removing an entry leaves the others in
 * order.
 */
#include "machine/keyboard.h"

#include "machine/pointer_event.h"

namespace celwheel {

bool Keyboard::press(const KeyString& key) {
  if (key.empty()) return true;
  if (trapOn_ && isFunctionKey1(key)) {
    trapPending_ = true;
    return true;
  }
  if (const auto pointer = pointerOf(key)) {
    // True here as well: false is kept for a full buffer.
    if (!takesPointer_ || !takesPointer_()) return true;
    // Only the newest entry may be replaced, which keeps events in order. Coming before the
    // capacity check, it lets a full buffer ending in a drag take the latest position.
    if (pointer->action == PointerAction::Drag && count_ > 0) {
      KeyString& last = keys_[(head_ + count_ - 1) % kCapacity];
      const auto waiting = pointerOf(last);
      if (waiting && waiting->action == PointerAction::Drag && waiting->button == pointer->button) {
        last = key;
        return true;
      }
    }
  }
  if (count_ == kCapacity) return false;
  keys_[(head_ + count_) % kCapacity] = key;
  ++count_;
  return true;
}

std::optional<KeyString> Keyboard::take() {
  if (count_ == 0) return std::nullopt;
  KeyString key = std::move(keys_[head_]);
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return key;
}

bool Keyboard::takeFirst(const KeyString& key) {
  for (std::size_t i = 0; i < count_; ++i) {
    if (keys_[(head_ + i) % kCapacity] != key) continue;
    for (std::size_t j = i; j + 1 < count_; ++j) {
      keys_[(head_ + j) % kCapacity] = std::move(keys_[(head_ + j + 1) % kCapacity]);
    }
    --count_;
    return true;
  }
  return false;
}

void Keyboard::clear() {
  head_ = 0;
  count_ = 0;
  trapPending_ = false;
}

void Keyboard::setTrap(bool on) {
  trapOn_ = on;
  if (!on) trapPending_ = false;
}

bool Keyboard::takeTrap() {
  if (!trapOn_ || !trapPending_) return false;
  trapPending_ = false;
  return true;
}

}  // namespace celwheel
