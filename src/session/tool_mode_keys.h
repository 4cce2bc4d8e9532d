#pragma once
// The keys that tool mode gives a meaning in the drawing loop, after the active tool has passed on
// them: undo, redo, the onion skin and the key card, as the keys in force bind them. The classic
// program ignores every one of them.
#include <optional>

#include "editor/key_bindings.h"
#include "session/slot_table.h"

namespace celwheel {

// Undo, Redo, OnionSkin or KeyCard; nullopt for any other key.
std::optional<KeyAction> modeKeyFor(const KeyBindings& keys, const KeyString& key);

// The command of a one-key frame key (N, B, P as bound): the classic command with its answers
// given; nullptr for any other key.
Command oneKeyCommandFor(const KeyBindings& keys, const KeyString& key);

// A leap (Shift with a direction, as bound): the direction digit it gives kLeapSteps times; empty
// for any other key.
inline constexpr int kLeapSteps = 8;  // a letter cell
KeyString leapDigitFor(const KeyBindings& keys, const KeyString& key);

}  // namespace celwheel
