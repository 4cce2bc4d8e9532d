#pragma once
// The table of keys: each action of the editor with the keys it takes by default, written by name
// (machine/key_names.h). The key translation of tool mode, tool mode's own keys, the key cards,
// the legends beside the screen, `--list-keys` and keys.conf all read it.
//
// To add an action: add its KeyAction and one row to kKeyActions. A row of the classic program
// (`rebindable` false) only describes keys the classic code reads, and keys.conf cannot change
// it. A tool-mode row is rebindable; with `standsFor` set it is a stand-in, read as that classic
// key in the places `where` says.
#include <array>
#include <string_view>

namespace celwheel {

enum class KeyAction {
  Move,
  PenDown,
  PenUp,
  Toolbar,
  Choose,
  Cancel,
  Next,
  Previous,
  Undo,
  Redo,
  OnionSkin,
  KeyCard,
  AsUp,
  AsDown,
  AsLeft,
  AsRight,
  AsUpLeft,
  AsUpRight,
  AsDownLeft,
  AsDownRight,
  AsChoose,
  NextFrame,
  LiftBefore,
  PlayFrames,
  LeapUp,
  LeapDown,
  LeapLeft,
  LeapRight,
  LeapUpLeft,
  LeapDownLeft,
  LeapUpRight,
  LeapDownRight,
};

// Where a stand-in stands for its classic key.
enum class KeyPlace { DrawingLoop, Dialog, Everywhere };

struct KeyActionRow {
  KeyAction action;
  std::string_view name;  // as keys.conf and --list-keys write it
  std::string_view keys;  // the default keys, by name, comma separated
  std::string_view does;  // in words, for --list-keys and the man page
  bool rebindable;
  std::string_view standsFor = {};  // a stand-in's classic key
  KeyPlace where = KeyPlace::Everywhere;
  std::string_view label = {};  // what the cards call its keys, when not their own labels
};

// clang-format off
inline constexpr std::array kKeyActions = {
    KeyActionRow{KeyAction::Move, "move", "1, 2, 3, 4, 6, 7, 8, 9", "move the cursor, the pen plots when down", false, {}, KeyPlace::Everywhere, "1-9"},
    KeyActionRow{KeyAction::PenDown, "pen-down", "+", "pen down", false},
    KeyActionRow{KeyAction::PenUp, "pen-up", "-", "pen up", false},
    KeyActionRow{KeyAction::Toolbar, "toolbar", "F1", "open the toolbar", false},
    KeyActionRow{KeyAction::Choose, "choose", "5", "choose, accept", false},
    KeyActionRow{KeyAction::Cancel, "cancel", "Escape", "cancel, close", false},
    KeyActionRow{KeyAction::Next, "next", "6, 2", "the next slot, item or value", false},
    KeyActionRow{KeyAction::Previous, "previous", "4, 8", "the slot, item or value before", false},
    KeyActionRow{KeyAction::Undo, "undo", "KP_Divide, Ctrl+Z", "undo (tool mode)", true},
    KeyActionRow{KeyAction::Redo, "redo", "KP_Multiply, Ctrl+Y, Ctrl+Shift+Z", "redo (tool mode)", true},
    KeyActionRow{KeyAction::OnionSkin, "onion-skin", "O, o", "the onion skin on and off (tool mode)", true},
    KeyActionRow{KeyAction::KeyCard, "key-card", "F2", "the card of the keys (tool mode)", true},
    KeyActionRow{KeyAction::AsUp, "as-8", "Up", "as 8 (tool mode)", true, "8"},
    KeyActionRow{KeyAction::AsDown, "as-2", "Down", "as 2 (tool mode)", true, "2"},
    KeyActionRow{KeyAction::AsLeft, "as-4", "Left", "as 4 (tool mode)", true, "4"},
    KeyActionRow{KeyAction::AsRight, "as-6", "Right", "as 6 (tool mode)", true, "6"},
    KeyActionRow{KeyAction::AsUpLeft, "as-7", "Home", "as 7 while drawing (tool mode)", true, "7", KeyPlace::DrawingLoop},
    KeyActionRow{KeyAction::AsUpRight, "as-9", "PageUp", "as 9 (tool mode)", true, "9"},
    KeyActionRow{KeyAction::AsDownLeft, "as-1", "End", "as 1 while drawing (tool mode)", true, "1", KeyPlace::DrawingLoop},
    KeyActionRow{KeyAction::AsDownRight, "as-3", "PageDown", "as 3 (tool mode)", true, "3"},
    KeyActionRow{KeyAction::AsChoose, "as-5", "Enter", "as 5 (tool mode; the name entry takes Enter as itself)", true, "5"},
    KeyActionRow{KeyAction::NextFrame, "next-frame", "N, n", "DROP into the panel the picker would frame next (tool mode)", true, {}, KeyPlace::DrawingLoop},
    KeyActionRow{KeyAction::LiftBefore, "lift-before", "B, b", "LIFT the panel before that one (tool mode)", true, {}, KeyPlace::DrawingLoop},
    KeyActionRow{KeyAction::PlayFrames, "play", "P, p", "play panel 1 to the last drawn with the last settings (tool mode)", true, {}, KeyPlace::DrawingLoop},
    KeyActionRow{KeyAction::LeapUp, "leap-8", "Shift+Up", "8 eight times: a letter cell up (tool mode)", true, {}, KeyPlace::DrawingLoop},
    KeyActionRow{KeyAction::LeapDown, "leap-2", "Shift+Down", "2 eight times (tool mode)", true, {}, KeyPlace::DrawingLoop},
    KeyActionRow{KeyAction::LeapLeft, "leap-4", "Shift+Left", "4 eight times (tool mode)", true, {}, KeyPlace::DrawingLoop},
    KeyActionRow{KeyAction::LeapRight, "leap-6", "Shift+Right", "6 eight times (tool mode)", true, {}, KeyPlace::DrawingLoop},
    KeyActionRow{KeyAction::LeapUpLeft, "leap-7", "Shift+Home", "7 eight times (tool mode)", true, {}, KeyPlace::DrawingLoop},
    KeyActionRow{KeyAction::LeapDownLeft, "leap-1", "Shift+End", "1 eight times (tool mode)", true, {}, KeyPlace::DrawingLoop},
    KeyActionRow{KeyAction::LeapUpRight, "leap-9", "Shift+PageUp", "9 eight times (tool mode)", true, {}, KeyPlace::DrawingLoop},
    KeyActionRow{KeyAction::LeapDownRight, "leap-3", "Shift+PageDown", "3 eight times (tool mode)", true, {}, KeyPlace::DrawingLoop},
};
// clang-format on

// The row of `action`.
constexpr const KeyActionRow& keyActionRow(KeyAction action) {
  for (const KeyActionRow& row : kKeyActions) {
    if (row.action == action) return row;
  }
  return kKeyActions[0];
}

// Every action has one row, in the order of the enum.
constexpr bool everyActionHasItsRow() {
  for (std::size_t i = 0; i < kKeyActions.size(); ++i) {
    if (static_cast<std::size_t>(kKeyActions[i].action) != i) return false;
  }
  return true;
}
static_assert(everyActionHasItsRow());

// Whether every "{name}" in a pattern of keys (the cards' and legends' texts) names a row;
// "{~name}" stands for those of its keys that type no character.
constexpr bool keyPatternIsValid(std::string_view pattern) {
  for (std::size_t open = pattern.find('{'); open != std::string_view::npos;
       open = pattern.find('{', open + 1)) {
    const std::size_t close = pattern.find('}', open);
    if (close == std::string_view::npos) return false;
    std::string_view name = pattern.substr(open + 1, close - open - 1);
    if (!name.empty() && name.front() == '~') name.remove_prefix(1);
    bool known = false;
    for (const KeyActionRow& row : kKeyActions) known = known || row.name == name;
    if (!known) return false;
  }
  return true;
}

}  // namespace celwheel
