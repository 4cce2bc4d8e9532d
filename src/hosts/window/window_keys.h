#pragma once
// Key strings from SDL keyboard events. Keys that type a character arrive as text, so letters,
// digits, punctuation and the space bar follow the user's keyboard layout, Shift and CapsLock.
// Keys without text (Esc, Enter, Backspace, Tab, function and cursor keys) are mapped from their
// key down event. Keypad keys are mapped from their scan code, whatever NumLock says, because the
// editor steers with the keypad digits; the text SDL sends after them is dropped so each press
// gives one key string.
#include <SDL.h>

#include <string>
#include <string_view>

#include "machine/key_string.h"

namespace celwheel {

enum class WindowCommand { None, Key, ToggleFullScreen, Screenshot };

struct KeyDownAction {
  WindowCommand command = WindowCommand::None;
  KeyString key;  // for WindowCommand::Key
};

// What a key down means, from its key code, scan code and modifier state (KMOD_*).
KeyDownAction keyDownAction(SDL_Keycode keyCode, SDL_Scancode scanCode, Uint16 modifiers);

// The characters of typed text that are key strings: printable ASCII, one key each.
std::string typedCharacters(std::string_view utf8);

enum class KeyRepeat { No, Yes };

// Turns the stream of key down and text events into key strings, one per press.
class KeyTranslator {
 public:
  // Window commands are not repeated while their key is held; keys are.
  KeyDownAction keyDown(SDL_Keycode keyCode, SDL_Scancode scanCode, Uint16 modifiers,
                        KeyRepeat repeat);
  // The characters to deliver for a text event, each one key string.
  std::string text(std::string_view utf8);

 private:
  bool keypadPressed_ = false;  // its text, if any, is still to come and is dropped
};

}  // namespace celwheel
