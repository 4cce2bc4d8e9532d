#pragma once
// The keys that tool mode gives a meaning in the drawing loop, after the active tool has passed on
// them: undo, redo, the onion skin and the key card, as the keys in force bind them. The classic
// program ignores every one of them.
#include <optional>

#include "editor/key_bindings.h"

namespace celwheel {

// Undo, Redo, OnionSkin or KeyCard; nullopt for any other key.
std::optional<KeyAction> modeKeyFor(const KeyBindings& keys, const KeyString& key);

}  // namespace celwheel
