#include "session/tool_mode_keys.h"

#include <array>
#include <string_view>

namespace celwheel {

namespace {

struct KeyMeaning {
  std::string_view key;
  ModeKey meaning;
};

// Ctrl+Z and Ctrl+Y arrive as their control characters; "/" and "*" are the keypad's own.
constexpr std::array kModeKeys = {
    KeyMeaning{"\x1a", ModeKey::Undo},   KeyMeaning{"/", ModeKey::Undo},
    KeyMeaning{"\x19", ModeKey::Redo},   KeyMeaning{"*", ModeKey::Redo},
    KeyMeaning{"o", ModeKey::OnionSkin}, KeyMeaning{"O", ModeKey::OnionSkin},
};

}  // namespace

const KeyString& helpKey() {
  static const KeyString key = functionKey(2);
  return key;
}

ModeKey modeKeyFor(const KeyString& key) {
  if (key == helpKey()) return ModeKey::Help;
  for (const KeyMeaning& entry : kModeKeys) {
    if (key == entry.key) return entry.meaning;
  }
  return ModeKey::None;
}

}  // namespace celwheel
