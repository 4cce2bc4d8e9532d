#pragma once
// The pointer (a mouse, a pen or a finger) as the editor hears of it: a press, a move with the
// button held, a release or a turn of the wheel, at a place on the 320x200 screen. Hosts report
// only that; it travels through the keyboard with the keys as a key string of its own, so that
// every loop gets the keys and the pointer in the order they came, as one kind of event.
#include <optional>

#include "machine/geometry.h"
#include "machine/key_string.h"

namespace celwheel {

enum class PointerAction : char { Press, Drag, Release, Wheel };
enum class PointerButton : char { Left, Right };

struct PointerEvent {
  PointerAction action = PointerAction::Press;
  PointerButton button = PointerButton::Left;
  Point at{};
  int wheelNotches = 0;  // towards the user (down) positive, away negative
  friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

inline constexpr int kPointerLargestNotches = 100;

// The key string that carries `event`: character 0, the mark below and the event's bytes, so no
// key, and no other loop's comparison, is ever taken for it. A place off the screen is brought
// to its nearest edge, and the notches to +-kPointerLargestNotches.
KeyString pointerKey(const PointerEvent& event);
// The event a key string carries; nullopt for every other key.
std::optional<PointerEvent> pointerOf(const KeyString& key);
[[nodiscard]] bool isPointerKey(const KeyString& key);

}  // namespace celwheel
