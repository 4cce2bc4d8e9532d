#include "hosts/window/window_keys.h"

namespace celwheel {

namespace {

bool isKeypadDigit(SDL_Scancode scanCode, char& digit) {
  // SDL numbers the keypad 1..9 then 0.
  if (scanCode >= SDL_SCANCODE_KP_1 && scanCode <= SDL_SCANCODE_KP_9) {
    digit = static_cast<char>('1' + (scanCode - SDL_SCANCODE_KP_1));
    return true;
  }
  if (scanCode == SDL_SCANCODE_KP_0) {
    digit = '0';
    return true;
  }
  return false;
}

KeyDownAction key(KeyString k) {
  return {WindowCommand::Key, std::move(k)};
}

int cursorScanCode(SDL_Keycode keyCode) {
  switch (keyCode) {
    case SDLK_UP:
      return kScanUp;
    case SDLK_DOWN:
      return kScanDown;
    case SDLK_LEFT:
      return kScanLeft;
    case SDLK_RIGHT:
      return kScanRight;
    case SDLK_HOME:
      return kScanHome;
    case SDLK_END:
      return kScanEnd;
    case SDLK_PAGEUP:
      return kScanPgUp;
    case SDLK_PAGEDOWN:
      return kScanPgDn;
    case SDLK_INSERT:
      return kScanIns;
    case SDLK_DELETE:
      return kScanDel;
    default:
      return 0;
  }
}

}  // namespace

KeyDownAction keyDownAction(SDL_Keycode keyCode, SDL_Scancode scanCode, Uint16 modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool enter = keyCode == SDLK_RETURN || keyCode == SDLK_KP_ENTER ||
                     scanCode == SDL_SCANCODE_RETURN || scanCode == SDL_SCANCODE_KP_ENTER;
  if (enter && alt) return {WindowCommand::ToggleFullScreen, {}};
  if (keyCode == SDLK_F12) return {WindowCommand::Screenshot, {}};

  // Ctrl+letter types no text; the editor knows these as their control characters.
  if ((modifiers & KMOD_CTRL) != 0 && !alt) {
    if (keyCode == SDLK_z) return key(charKey((modifiers & KMOD_SHIFT) != 0 ? kCtrlY : kCtrlZ));
    if (keyCode == SDLK_y) return key(charKey(kCtrlY));
  }

  char digit = 0;
  if (isKeypadDigit(scanCode, digit)) return key(charKey(digit));
  switch (scanCode) {
    case SDL_SCANCODE_KP_PLUS:
      return key(charKey('+'));
    case SDL_SCANCODE_KP_MINUS:
      return key(charKey('-'));
    case SDL_SCANCODE_KP_MULTIPLY:
      return key(charKey('*'));
    case SDL_SCANCODE_KP_DIVIDE:
      return key(charKey('/'));
    case SDL_SCANCODE_KP_ENTER:
      return key(charKey(kEnterChar));
    case SDL_SCANCODE_KP_PERIOD:
      // The one keypad key left as on the PC: "." with NumLock on, Del with it off.
      return key((modifiers & KMOD_NUM) != 0 ? charKey('.') : scanKey(kScanDel));
    default:
      break;
  }

  switch (keyCode) {
    case SDLK_ESCAPE:
      return key(escKey());
    case SDLK_RETURN:
      return key(charKey(kEnterChar));
    case SDLK_BACKSPACE:
      return key(charKey(kBackspaceChar));
    case SDLK_TAB:
      return key(charKey(kTabChar));
    default:
      break;
  }
  if (keyCode >= SDLK_F1 && keyCode <= SDLK_F10) return key(functionKey(keyCode - SDLK_F1 + 1));
  if (const int scan = cursorScanCode(keyCode); scan != 0) return key(scanKey(scan));
  return {};
}

std::string typedCharacters(std::string_view utf8) {
  std::string characters;
  for (const char c : utf8) {
    // Bytes of multi-byte characters are all 0x80 and up, so they are skipped whole.
    if (c >= ' ' && c <= '~') characters += c;
  }
  return characters;
}

KeyDownAction KeyTranslator::keyDown(SDL_Keycode keyCode, SDL_Scancode scanCode, Uint16 modifiers,
                                     KeyRepeat repeat) {
  KeyDownAction action = keyDownAction(keyCode, scanCode, modifiers);
  // Only keypad keys give a printable character from their key down.
  keypadPressed_ =
      action.command == WindowCommand::Key && action.key.size() == 1 && action.key[0] >= ' ';
  if (repeat == KeyRepeat::Yes && action.command != WindowCommand::Key) return {};
  return action;
}

std::string KeyTranslator::text(std::string_view utf8) {
  // SDL sends a key's text right after its key down, so text now belongs to that keypad press.
  if (keypadPressed_) {
    keypadPressed_ = false;
    return {};
  }
  return typedCharacters(utf8);
}

}  // namespace celwheel
