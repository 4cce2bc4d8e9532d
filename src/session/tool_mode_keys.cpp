/*
 * Matches a key against the bindings in force and answers with an action, a command or a digit, or
 * with an empty value when nothing takes it. For a typed key the drawing loop tries leapDigitFor
 * first, then the tool, then modeKeyFor, and oneKeyCommandFor last.
 */
#include "session/tool_mode_keys.h"

#include <array>
#include <utility>

#include "commands/panel_commands.h"
#include "commands/playback/playback.h"

namespace celwheel {

std::optional<KeyAction> modeKeyFor(const KeyBindings& keys, const KeyString& key) {
  // The first match wins: a key bound to both Undo and Redo would undo.
  for (const KeyAction action :
       {KeyAction::KeyCard, KeyAction::Undo, KeyAction::Redo, KeyAction::OnionSkin}) {
    if (keys.takes(action, key)) return action;
  }
  return std::nullopt;
}

Command oneKeyCommandFor(const KeyBindings& keys, const KeyString& key) {
  constexpr std::array<std::pair<KeyAction, Command>, 3> kOneKeyCommands = {{
      {KeyAction::NextFrame, dropIntoNextPanel},
      {KeyAction::LiftBefore, liftPanelBefore},
      {KeyAction::PlayFrames, playDrawnPanels},
  }};
  for (const auto& [action, command] : kOneKeyCommands) {
    if (keys.takes(action, key)) return command;
  }
  return nullptr;
}

// LeapUp gives "8", which the drawing loop then takes up to kLeapSteps times.
KeyString leapDigitFor(const KeyBindings& keys, const KeyString& key) {
  constexpr std::array<std::pair<KeyAction, char>, 8> kLeaps = {{
      {KeyAction::LeapUp, '8'},
      {KeyAction::LeapDown, '2'},
      {KeyAction::LeapLeft, '4'},
      {KeyAction::LeapRight, '6'},
      {KeyAction::LeapUpLeft, '7'},
      {KeyAction::LeapDownLeft, '1'},
      {KeyAction::LeapUpRight, '9'},
      {KeyAction::LeapDownRight, '3'},
  }};
  for (const auto& [action, digit] : kLeaps) {
    if (keys.takes(action, key)) return charKey(digit);
  }
  return {};
}

}  // namespace celwheel
