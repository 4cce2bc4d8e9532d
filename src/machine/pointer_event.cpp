/*
 * Packs a pointer event into a key string and back, so that it can wait in the keyboard buffer in
 * order with the keys.
 */
#include "machine/pointer_event.h"

#include <algorithm>
#include <cstddef>

#include "machine/picture_layout.h"

namespace celwheel {

namespace {

// No scan code of a key reaches this value.
constexpr char kPointerMark = static_cast<char>(0xFF);
// Character 0, the mark, action, button, x in two bytes, y, notches.
constexpr std::size_t kPointerKeyBytes = 8;

}  // namespace

KeyString pointerKey(const PointerEvent& event) {
  // Clamping makes the coordinates fit their bytes: x up to 319 needs two, y up to 199 one.
  const int x = std::clamp(event.at.x, 0, kPictureWidth - 1);
  const int y = std::clamp(event.at.y, 0, kPictureHeight - 1);
  const int notches =
      std::clamp(event.wheelNotches, -kPointerLargestNotches, kPointerLargestNotches);
  KeyString key(kPointerKeyBytes, '\0');
  key[1] = kPointerMark;
  key[2] = static_cast<char>(event.action);
  key[3] = static_cast<char>(event.button);
  // High byte first: x 300 is stored as 1 and 44, and read back as 1 * 256 + 44.
  key[4] = static_cast<char>(x >> 8);
  key[5] = static_cast<char>(x & 0xFF);
  key[6] = static_cast<char>(y);
  key[7] = static_cast<char>(notches);
  return key;
}

bool isPointerKey(const KeyString& key) {
  return key.size() == kPointerKeyBytes && key[0] == '\0' && key[1] == kPointerMark;
}

std::optional<PointerEvent> pointerOf(const KeyString& key) {
  if (!isPointerKey(key)) return std::nullopt;
  // Where char is signed, y 199 would read as -57 without this cast.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(key[i]); };
  PointerEvent event;
  event.action = static_cast<PointerAction>(std::min<int>(byte(2), 3));
  event.button = byte(3) == 0 ? PointerButton::Left : PointerButton::Right;
  event.at = {(byte(4) << 8) | byte(5), byte(6)};
  // Undoes the unsigned reading: -1 notch is stored as 255, and 255 - 256 gives -1 again.
  event.wheelNotches = byte(7) > 127 ? byte(7) - 256 : byte(7);
  return event;
}

}  // namespace celwheel
