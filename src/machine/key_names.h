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

namespace named_keys_detail {
constexpr NamedKey character(std::string_view name, char c, std::string_view label,
                             std::string_view sdl, std::string_view web, bool keypad = false,
                             KeyModifier modifier = KeyModifier::None, int scanWithoutNumLock = 0) {
  return {name, c, 0, label, sdl, web, keypad, modifier, scanWithoutNumLock};
}
constexpr NamedKey scan(std::string_view name, int code, std::string_view label,
                        std::string_view sdl, std::string_view web) {
  return {name, 0, code, label, sdl, web, false, KeyModifier::None, 0};
}
constexpr NamedKey shifted(std::string_view name, int code, std::string_view label,
                           std::string_view sdl, std::string_view web) {
  return {name, 0, code, label, sdl, web, false, KeyModifier::Shift, 0};
}
}  // namespace named_keys_detail

// clang-format off
inline constexpr std::array kNamedKeys = {
    named_keys_detail::character("Escape", kEscChar, "Esc", "Escape", "Escape"),
    named_keys_detail::character("Enter", kEnterChar, "Enter", "Return", "Enter"),
    named_keys_detail::character("Backspace", kBackspaceChar, "Backspace", "Backspace", "Backspace"),
    // The page leaves Tab to the browser: it moves the focus.
    named_keys_detail::character("Tab", kTabChar, "Tab", "Tab", ""),
    named_keys_detail::character("Ctrl+Z", kCtrlZ, "Ctrl+Z", "Z", "", false, KeyModifier::Ctrl),
    named_keys_detail::character("Ctrl+Y", kCtrlY, "Ctrl+Y", "Y", "", false, KeyModifier::Ctrl),
    named_keys_detail::character("Ctrl+Shift+Z", kCtrlY, "Ctrl+Shift+Z", "Z", "", false,
                                 KeyModifier::CtrlShift),
    named_keys_detail::character("Ctrl+Shift+Y", kCtrlY, "Ctrl+Shift+Y", "Y", "", false,
                                 KeyModifier::CtrlShift),
    named_keys_detail::scan("F1", kScanF1, "F1", "F1", "F1"),
    named_keys_detail::scan("F2", kScanF1 + 1, "F2", "F2", "F2"),
    named_keys_detail::scan("F3", kScanF1 + 2, "F3", "F3", "F3"),
    named_keys_detail::scan("F4", kScanF1 + 3, "F4", "F4", "F4"),
    named_keys_detail::scan("F5", kScanF1 + 4, "F5", "F5", "F5"),
    named_keys_detail::scan("F6", kScanF1 + 5, "F6", "F6", "F6"),
    named_keys_detail::scan("F7", kScanF1 + 6, "F7", "F7", "F7"),
    named_keys_detail::scan("F8", kScanF1 + 7, "F8", "F8", "F8"),
    named_keys_detail::scan("F9", kScanF1 + 8, "F9", "F9", "F9"),
    named_keys_detail::scan("F10", kScanF1 + 9, "F10", "F10", "F10"),
    named_keys_detail::scan("Up", kScanUp, "Up", "Up", "ArrowUp"),
    named_keys_detail::scan("Down", kScanDown, "Down", "Down", "ArrowDown"),
    named_keys_detail::scan("Left", kScanLeft, "Left", "Left", "ArrowLeft"),
    named_keys_detail::scan("Right", kScanRight, "Right", "Right", "ArrowRight"),
    named_keys_detail::scan("Home", kScanHome, "Home", "Home", "Home"),
    named_keys_detail::scan("End", kScanEnd, "End", "End", "End"),
    named_keys_detail::scan("PageUp", kScanPgUp, "PgUp", "PageUp", "PageUp"),
    named_keys_detail::scan("PageDown", kScanPgDn, "PgDn", "PageDown", "PageDown"),
    named_keys_detail::scan("Insert", kScanIns, "Ins", "Insert", "Insert"),
    named_keys_detail::scan("Delete", kScanDel, "Del", "Delete", "Delete"),
    // The page knows them by "Shift+" and the browser's name.
    named_keys_detail::shifted("Shift+Up", kScanShiftUp, "Shift+Up", "Up", "Shift+ArrowUp"),
    named_keys_detail::shifted("Shift+Down", kScanShiftUp + 1, "Shift+Down", "Down", "Shift+ArrowDown"),
    named_keys_detail::shifted("Shift+Left", kScanShiftUp + 2, "Shift+Left", "Left", "Shift+ArrowLeft"),
    named_keys_detail::shifted("Shift+Right", kScanShiftUp + 3, "Shift+Right", "Right", "Shift+ArrowRight"),
    named_keys_detail::shifted("Shift+Home", kScanShiftUp + 4, "Shift+Home", "Home", "Shift+Home"),
    named_keys_detail::shifted("Shift+End", kScanShiftUp + 5, "Shift+End", "End", "Shift+End"),
    named_keys_detail::shifted("Shift+PageUp", kScanShiftUp + 6, "Shift+PgUp", "PageUp", "Shift+PageUp"),
    named_keys_detail::shifted("Shift+PageDown", kScanShiftUp + 7, "Shift+PgDn", "PageDown", "Shift+PageDown"),
    named_keys_detail::character("KP_0", '0', "0", "Keypad 0", "Numpad0", true),
    named_keys_detail::character("KP_1", '1', "1", "Keypad 1", "Numpad1", true),
    named_keys_detail::character("KP_2", '2', "2", "Keypad 2", "Numpad2", true),
    named_keys_detail::character("KP_3", '3', "3", "Keypad 3", "Numpad3", true),
    named_keys_detail::character("KP_4", '4', "4", "Keypad 4", "Numpad4", true),
    named_keys_detail::character("KP_5", '5', "5", "Keypad 5", "Numpad5", true),
    named_keys_detail::character("KP_6", '6', "6", "Keypad 6", "Numpad6", true),
    named_keys_detail::character("KP_7", '7', "7", "Keypad 7", "Numpad7", true),
    named_keys_detail::character("KP_8", '8', "8", "Keypad 8", "Numpad8", true),
    named_keys_detail::character("KP_9", '9', "9", "Keypad 9", "Numpad9", true),
    named_keys_detail::character("KP_Add", '+', "+", "Keypad +", "NumpadAdd", true),
    named_keys_detail::character("KP_Subtract", '-', "-", "Keypad -", "NumpadSubtract", true),
    named_keys_detail::character("KP_Multiply", '*', "*", "Keypad *", "NumpadMultiply", true),
    named_keys_detail::character("KP_Divide", '/', "/", "Keypad /", "NumpadDivide", true),
    named_keys_detail::character("KP_Enter", kEnterChar, "Enter", "Keypad Enter", "NumpadEnter",
                                 true),
    // The one keypad key left as on the PC: "." with NumLock on, Del with it off.
    named_keys_detail::character("KP_Decimal", '.', ".", "Keypad .", "NumpadDecimal", true,
                                 KeyModifier::None, kScanDel),
};
// clang-format on

// The row named `name`, or a printable character named by itself; nullopt for an unknown name.
// Names are compared without regard to case, except a single character.
std::optional<NamedKey> findNamedKey(std::string_view name);

// What the cards and `--list-keys` call `key`: its label, or the key string's own character.
std::string keyLabel(const KeyString& key);

}  // namespace celwheel
