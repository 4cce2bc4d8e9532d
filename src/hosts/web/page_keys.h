#pragma once
// The page's keys, made from the table of named keys so that no key is spelled in the page's
// scripts or HTML: what each browser key gives the program, and the on-screen keypad.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/key_string.h"

namespace celwheel {

// A button of the on-screen keypad, in reading order (six to a row).
//
// To add a button: add a row. `key` is a key name, "{action}" for the first key the page can give
// of an action of the table of keys, or empty for the page's own button that opens the device's
// keyboard.
struct KeypadButton {
  std::string_view key;
  std::string_view label = {};   // on the button; empty: the key's label
  std::string_view spoken = {};  // for a screen reader when the label says too little
  bool wide = false;             // two columns
  bool toolsOnly = false;        // shown only in tool mode
};

inline constexpr std::array kKeypad = {
    KeypadButton{"KP_7"},
    KeypadButton{"KP_8"},
    KeypadButton{"KP_9"},
    KeypadButton{"KP_Subtract", "", "minus, pen up"},
    KeypadButton{"KP_Add", "", "plus, pen down"},
    KeypadButton{"F1"},
    KeypadButton{"KP_4"},
    KeypadButton{"KP_5"},
    KeypadButton{"KP_6"},
    KeypadButton{"{undo}", "Undo", "", false, true},
    KeypadButton{"{redo}", "Redo", "", false, true},
    KeypadButton{"Escape"},
    KeypadButton{"KP_1"},
    KeypadButton{"KP_2"},
    KeypadButton{"KP_3"},
    KeypadButton{"{onion-skin}", "", "the onion skin on and off", false, true},
    KeypadButton{"{key-card}", "", "the card of the keys", false, true},
    KeypadButton{"", "ABC", "type letters with the device's keyboard"},
    KeypadButton{"Enter", "", "", true},
    KeypadButton{"{next-frame}", "", "drop into the next panel", false, true},
    KeypadButton{"{lift-before}", "", "lift the panel before", false, true},
    KeypadButton{"{play}", "", "play the panels drawn", true, true},
    // The leaps, as Shift with a direction: the top row of the number pad's, its bottom row, then
    // left and right.
    KeypadButton{"{leap-7}", "\u21e77", "leap up and left", false, true},
    KeypadButton{"{leap-8}", "\u21e78", "leap up", false, true},
    KeypadButton{"{leap-9}", "\u21e79", "leap up and right", false, true},
    KeypadButton{"{leap-1}", "\u21e71", "leap down and left", false, true},
    KeypadButton{"{leap-2}", "\u21e72", "leap down", false, true},
    KeypadButton{"{leap-3}", "\u21e73", "leap down and right", false, true},
    KeypadButton{"{leap-4}", "\u21e74", "leap left", true, true},
    KeypadButton{"{leap-6}", "\u21e76", "leap right", true, true},
};

// The scan code of the key string (0, this) that stands for the pointer's next event among the
// page's keys: a code no key of the table gives.
inline constexpr int kPagePointerScan = 255;

// The keys of the action named `action` in force.
using ActionKeys = std::function<std::vector<KeyString>(std::string_view action)>;

// JSON for the page: "names", each [browser name, 1 when it is a KeyboardEvent.code (the keypad),
// the key string's two bytes, and the scan code it gives with NumLock off or 0]; and "keypad",
// each button {label, spoken, key, code, wide, toolsOnly, typing}, where key and code are what
// the button presses as a KeyboardEvent's.
std::string pageKeysJson(const ActionKeys& actionKeys);

// What the page's table of keys calls `keys`: the labels of those the page can give, ", " between
// them.
std::string pageKeyLabels(const std::vector<KeyString>& keys);

}  // namespace celwheel
