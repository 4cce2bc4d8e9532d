#pragma once
// The keys by name: every key without a character of its own that a host can give, with the key
// string it gives, the label the key cards show, and its names in SDL and in the browser, so the
// window, the page, keys.conf and `--list-keys` all read the one row. A key that types a printable
// character is named by that character and is not listed.
//
// To add a key: add one row to kNamedKeys. `sdl` is an SDL key name (SDL_GetKeyFromName), or a scan
// code name (SDL_GetScancodeFromName) for a keypad key, so the keypad works whatever NumLock says;
// `web` is the browser's KeyboardEvent.code for a keypad key and KeyboardEvent.key otherwise; leave
// either empty where that host keeps the key for itself.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "machine/key_string.h"

namespace celwheel {

enum class KeyModifier { None, Ctrl, CtrlShift, Shift };

struct NamedKey {
  std::string_view name;   // as keys.conf and --list-keys write it
  char character;          // the key string's one character, or 0 for a scan code
  int scanCode;            // with character 0
  std::string_view label;  // on the key cards and legends
  std::string_view sdl;
  std::string_view web;
  bool keypad;
  KeyModifier modifier;        // held with the `sdl` key; the page leaves such keys to the browser
  int scanWithoutNumLock = 0;  // a keypad key that is another key with NumLock off

  [[nodiscard]] KeyString keyString() const {
    return character != 0 ? charKey(character) : scanKey(scanCode);
  }
};

// How the rows are written: each helper fills what its kind of key has in common.
namespace named_keys_detail {
constexpr NamedKey character(std::string_view name, char c, std::string_view label,
                             std::string_view sdl, std::string_view web,
                             KeyModifier modifier = KeyModifier::None) {
  return {name, c, 0, label, sdl, web, false, modifier, 0};
}
// Ctrl and a letter: labelled by its name; the page leaves them to the browser.
constexpr NamedKey ctrl(std::string_view name, char c, std::string_view sdl,
                        KeyModifier modifier = KeyModifier::Ctrl) {
  return character(name, c, name, sdl, "", modifier);
}
constexpr NamedKey scan(std::string_view name, int code, std::string_view label,
                        std::string_view sdl, std::string_view web) {
  return {name, 0, code, label, sdl, web, false, KeyModifier::None, 0};
}
// A key of one name everywhere (F1, Home).
constexpr NamedKey plain(std::string_view name, int code) {
  return scan(name, code, name, name, name);
}
// The page knows them by "Shift+" and the browser's name.
constexpr NamedKey shifted(std::string_view name, int code, std::string_view label,
                           std::string_view sdl, std::string_view web) {
  return {name, 0, code, label, sdl, web, false, KeyModifier::Shift, 0};
}
constexpr NamedKey keypad(std::string_view name, char c, std::string_view label,
                          std::string_view sdl, std::string_view web, int scanWithoutNumLock = 0) {
  return {name, c, 0, label, sdl, web, true, KeyModifier::None, scanWithoutNumLock};
}

// clang-format off
inline constexpr std::array kNamedKeys = {
    character("Escape", kEscChar, "Esc", "Escape", "Escape"),
    character("Enter", kEnterChar, "Enter", "Return", "Enter"),
    character("Backspace", kBackspaceChar, "Backspace", "Backspace", "Backspace"),
    // The page leaves Tab to the browser: it moves the focus.
    character("Tab", kTabChar, "Tab", "Tab", ""),
    ctrl("Ctrl+Z", kCtrlZ, "Z"),
    ctrl("Ctrl+Y", kCtrlY, "Y"),
    ctrl("Ctrl+Shift+Z", kCtrlY, "Z", KeyModifier::CtrlShift),
    ctrl("Ctrl+Shift+Y", kCtrlY, "Y", KeyModifier::CtrlShift),
    plain("F1", kScanF1),
    plain("F2", kScanF1 + 1),
    plain("F3", kScanF1 + 2),
    plain("F4", kScanF1 + 3),
    plain("F5", kScanF1 + 4),
    plain("F6", kScanF1 + 5),
    plain("F7", kScanF1 + 6),
    plain("F8", kScanF1 + 7),
    plain("F9", kScanF1 + 8),
    plain("F10", kScanF1 + 9),
    scan("Up", kScanUp, "Up", "Up", "ArrowUp"),
    scan("Down", kScanDown, "Down", "Down", "ArrowDown"),
    scan("Left", kScanLeft, "Left", "Left", "ArrowLeft"),
    scan("Right", kScanRight, "Right", "Right", "ArrowRight"),
    plain("Home", kScanHome),
    plain("End", kScanEnd),
    scan("PageUp", kScanPgUp, "PgUp", "PageUp", "PageUp"),
    scan("PageDown", kScanPgDn, "PgDn", "PageDown", "PageDown"),
    scan("Insert", kScanIns, "Ins", "Insert", "Insert"),
    scan("Delete", kScanDel, "Del", "Delete", "Delete"),
    shifted("Shift+Up", kScanShiftUp, "Shift+Up", "Up", "Shift+ArrowUp"),
    shifted("Shift+Down", kScanShiftUp + 1, "Shift+Down", "Down", "Shift+ArrowDown"),
    shifted("Shift+Left", kScanShiftUp + 2, "Shift+Left", "Left", "Shift+ArrowLeft"),
    shifted("Shift+Right", kScanShiftUp + 3, "Shift+Right", "Right", "Shift+ArrowRight"),
    shifted("Shift+Home", kScanShiftUp + 4, "Shift+Home", "Home", "Shift+Home"),
    shifted("Shift+End", kScanShiftUp + 5, "Shift+End", "End", "Shift+End"),
    shifted("Shift+PageUp", kScanShiftUp + 6, "Shift+PgUp", "PageUp", "Shift+PageUp"),
    shifted("Shift+PageDown", kScanShiftUp + 7, "Shift+PgDn", "PageDown", "Shift+PageDown"),
    keypad("KP_0", '0', "0", "Keypad 0", "Numpad0"),
    keypad("KP_1", '1', "1", "Keypad 1", "Numpad1"),
    keypad("KP_2", '2', "2", "Keypad 2", "Numpad2"),
    keypad("KP_3", '3', "3", "Keypad 3", "Numpad3"),
    keypad("KP_4", '4', "4", "Keypad 4", "Numpad4"),
    keypad("KP_5", '5', "5", "Keypad 5", "Numpad5"),
    keypad("KP_6", '6', "6", "Keypad 6", "Numpad6"),
    keypad("KP_7", '7', "7", "Keypad 7", "Numpad7"),
    keypad("KP_8", '8', "8", "Keypad 8", "Numpad8"),
    keypad("KP_9", '9', "9", "Keypad 9", "Numpad9"),
    keypad("KP_Add", '+', "+", "Keypad +", "NumpadAdd"),
    keypad("KP_Subtract", '-', "-", "Keypad -", "NumpadSubtract"),
    keypad("KP_Multiply", '*', "*", "Keypad *", "NumpadMultiply"),
    keypad("KP_Divide", '/', "/", "Keypad /", "NumpadDivide"),
    keypad("KP_Enter", kEnterChar, "Enter", "Keypad Enter", "NumpadEnter"),
    // The one keypad key left as on the PC: "." with NumLock on, Del with it off.
    keypad("KP_Decimal", '.', ".", "Keypad .", "NumpadDecimal", kScanDel),
};
// clang-format on
}  // namespace named_keys_detail

using named_keys_detail::kNamedKeys;

// The row named `name`, or a printable character named by itself; nullopt for an unknown name.
// Names are compared without regard to case, except a single character.
std::optional<NamedKey> findNamedKey(std::string_view name);

// The name keys.conf gives `key`: its row's, or the character's own ("Space" for the space bar).
std::string keyName(const KeyString& key);

// What the cards and `--list-keys` call `key`: its label, or the key string's own character.
std::string keyLabel(const KeyString& key);

}  // namespace celwheel
