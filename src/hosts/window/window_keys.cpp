#include "hosts/window/window_keys.h"

#include <vector>

#include "machine/key_names.h"

namespace celwheel {

namespace {

KeyDownAction key(KeyString k) {
  return {WindowCommand::Key, std::move(k)};
}

// The table of named keys in SDL's terms, looked up once.
struct SdlKey {
  SDL_Keycode keyCode = SDLK_UNKNOWN;            // or
  SDL_Scancode scanCode = SDL_SCANCODE_UNKNOWN;  // for the keypad
  KeyModifier modifier = KeyModifier::None;
  KeyString key;
  KeyString withoutNumLock;  // empty: the same key
};

const std::vector<SdlKey>& sdlKeys() {
  static const std::vector<SdlKey> keys = [] {
    std::vector<SdlKey> found;
    for (const NamedKey& named : kNamedKeys) {
      if (named.sdl.empty()) continue;
      const std::string name(named.sdl);
      SdlKey entry;
      entry.modifier = named.modifier;
      entry.key = named.keyString();
      if (named.scanWithoutNumLock != 0) entry.withoutNumLock = scanKey(named.scanWithoutNumLock);
      if (named.keypad) {
        entry.scanCode = SDL_GetScancodeFromName(name.c_str());
      } else {
        entry.keyCode = SDL_GetKeyFromName(name.c_str());
      }
      if (entry.keyCode == SDLK_UNKNOWN && entry.scanCode == SDL_SCANCODE_UNKNOWN) continue;
      found.push_back(std::move(entry));
    }
    return found;
  }();
  return keys;
}

KeyModifier heldModifier(Uint16 modifiers) {
  if ((modifiers & KMOD_ALT) != 0) return KeyModifier::None;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  if ((modifiers & KMOD_CTRL) == 0) return shift ? KeyModifier::Shift : KeyModifier::None;
  return shift ? KeyModifier::CtrlShift : KeyModifier::Ctrl;
}

}  // namespace

KeyDownAction keyDownAction(SDL_Keycode keyCode, SDL_Scancode scanCode, Uint16 modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool enter = keyCode == SDLK_RETURN || keyCode == SDLK_KP_ENTER ||
                     scanCode == SDL_SCANCODE_RETURN || scanCode == SDL_SCANCODE_KP_ENTER;
  if (enter && alt) return {WindowCommand::ToggleFullScreen, {}};
  if (keyCode == SDLK_F12) return {WindowCommand::Screenshot, {}};

  // The keypad by its scan code, whatever NumLock says, before the key codes it may give.
  const bool numLock = (modifiers & KMOD_NUM) != 0;
  for (const SdlKey& entry : sdlKeys()) {
    if (entry.scanCode != SDL_SCANCODE_UNKNOWN && entry.scanCode == scanCode) {
      return key(entry.withoutNumLock.empty() || numLock ? entry.key : entry.withoutNumLock);
    }
  }
  // Ctrl+letter types no text; the editor knows these as their control characters. Shift with a
  // direction key has a key of its own.
  const KeyModifier held = heldModifier(modifiers);
  if (held != KeyModifier::None) {
    for (const SdlKey& entry : sdlKeys()) {
      if (entry.modifier == held && entry.keyCode == keyCode) return key(entry.key);
    }
  }
  for (const SdlKey& entry : sdlKeys()) {
    if (entry.modifier == KeyModifier::None && entry.scanCode == SDL_SCANCODE_UNKNOWN &&
        entry.keyCode == keyCode) {
      return key(entry.key);
    }
  }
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
