#include "session/tool_mode_keys.h"

namespace celwheel {

std::optional<KeyAction> modeKeyFor(const KeyBindings& keys, const KeyString& key) {
  for (const KeyAction action :
       {KeyAction::KeyCard, KeyAction::Undo, KeyAction::Redo, KeyAction::OnionSkin}) {
    if (keys.takes(action, key)) return action;
  }
  return std::nullopt;
}

}  // namespace celwheel
