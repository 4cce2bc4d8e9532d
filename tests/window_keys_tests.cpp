/*
 * Checks how SDL keyboard events become the key strings a program reads and the commands the
 * window carries out. A key down goes through keyDownAction, which returns a command and a key
 * string from the key code, scan code and modifiers, while typed text goes through
 * typedCharacters. KeyTranslator joins the two paths and remembers between calls, so its tests
 * depend on the order of their keyDown and text calls. The last test runs the kNamedKeys table
 * through SDL's own name lookup and then through keyDownAction.
 */
#include <gtest/gtest.h>

#include "hosts/window/window_keys.h"
#include "machine/key_names.h"

namespace celwheel {
namespace {

// Writes each byte as a number, so that a failure with control characters can be read: "\r" shows
// as "13 ". The cast keeps bytes from 0x80 up from printing as negative numbers where char is
// signed.
std::string show(const KeyString& key) {
  std::string text;
  for (const char c : key) text += std::to_string(static_cast<unsigned char>(c)) + " ";
  return text;
}

// The scan code has to decide here, because the key code changes with NumLock: keypad 8 may arrive
// as SDLK_KP_8 or as SDLK_UP, and both must give "8".
TEST(WindowKeys, KeypadKeysGiveTheirCharactersWhateverNumLockSays) {
  struct Case {
    SDL_Scancode scanCode;
    SDL_Keycode numLockOnCode;  // what SDL may report as the key code in either state
    SDL_Keycode numLockOffCode;
    KeyString numLockOn;
    KeyString numLockOff;
  };
  // Only the period key differs between the two states: "." with NumLock on, the Del scan key with
  // it off.
  const Case cases[] = {
      {SDL_SCANCODE_KP_0, SDLK_KP_0, SDLK_INSERT, "0", "0"},
      {SDL_SCANCODE_KP_1, SDLK_KP_1, SDLK_END, "1", "1"},
      {SDL_SCANCODE_KP_2, SDLK_KP_2, SDLK_DOWN, "2", "2"},
      {SDL_SCANCODE_KP_3, SDLK_KP_3, SDLK_PAGEDOWN, "3", "3"},
      {SDL_SCANCODE_KP_4, SDLK_KP_4, SDLK_LEFT, "4", "4"},
      {SDL_SCANCODE_KP_5, SDLK_KP_5, SDLK_UNKNOWN, "5", "5"},
      {SDL_SCANCODE_KP_6, SDLK_KP_6, SDLK_RIGHT, "6", "6"},
      {SDL_SCANCODE_KP_7, SDLK_KP_7, SDLK_HOME, "7", "7"},
      {SDL_SCANCODE_KP_8, SDLK_KP_8, SDLK_UP, "8", "8"},
      {SDL_SCANCODE_KP_9, SDLK_KP_9, SDLK_PAGEUP, "9", "9"},
      {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, SDLK_KP_PLUS, "+", "+"},
      {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, SDLK_KP_MINUS, "-", "-"},
      {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, SDLK_KP_MULTIPLY, "*", "*"},
      {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, SDLK_KP_DIVIDE, "/", "/"},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, SDLK_KP_ENTER, "\r", "\r"},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, SDLK_DELETE, ".", scanKey(kScanDel)},
  };
  for (const Case& c : cases) {
    // Shift must change nothing in either NumLock state, so each row is tried four times.
    for (const Uint16 shift : {Uint16{0}, Uint16{KMOD_LSHIFT}}) {
      const KeyDownAction on = keyDownAction(c.numLockOnCode, c.scanCode, KMOD_NUM | shift);
      EXPECT_EQ(on.command, WindowCommand::Key) << SDL_GetScancodeName(c.scanCode);
      EXPECT_EQ(on.key, c.numLockOn) << SDL_GetScancodeName(c.scanCode) << " NumLock on";
      const KeyDownAction off = keyDownAction(c.numLockOffCode, c.scanCode, shift);
      EXPECT_EQ(off.command, WindowCommand::Key) << SDL_GetScancodeName(c.scanCode);
      EXPECT_EQ(off.key, c.numLockOff) << SDL_GetScancodeName(c.scanCode) << " NumLock off";
    }
  }
}

// These keys must give their key string at the key down. An empty expected string means that the
// key down gives nothing, which also covers F11 and Shift alone.
TEST(WindowKeys, KeysWithoutTextMapFromTheKeyDown) {
  struct Case {
    SDL_Keycode keyCode;
    SDL_Scancode scanCode;
    KeyString expected;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "\x1b"},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, "\r"},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, "\b"},
      {SDLK_TAB, SDL_SCANCODE_TAB, "\t"},
      {SDLK_F1, SDL_SCANCODE_F1, scanKey(59)},
      {SDLK_F2, SDL_SCANCODE_F2, scanKey(60)},
      {SDLK_F10, SDL_SCANCODE_F10, scanKey(68)},
      {SDLK_UP, SDL_SCANCODE_UP, scanKey(72)},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, scanKey(80)},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, scanKey(75)},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, scanKey(77)},
      {SDLK_HOME, SDL_SCANCODE_HOME, scanKey(71)},
      {SDLK_END, SDL_SCANCODE_END, scanKey(79)},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, scanKey(73)},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, scanKey(81)},
      {SDLK_INSERT, SDL_SCANCODE_INSERT, scanKey(82)},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, scanKey(83)},
      // Typing keys come as text, so their key downs give nothing (no doubles).
      {SDLK_a, SDL_SCANCODE_A, ""},
      {SDLK_1, SDL_SCANCODE_1, ""},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, ""},
      {SDLK_PLUS, SDL_SCANCODE_EQUALS, ""},
      {SDLK_F11, SDL_SCANCODE_F11, ""},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, ""},
  };
  for (const Case& c : cases) {
    // NumLock is on for every row, yet the separate cursor keys must stay cursor keys. SDLK_UP
    // with SDL_SCANCODE_UP gives scanKey(72), while the same key code with SDL_SCANCODE_KP_8 gives
    // "8" in the test above.
    const KeyDownAction action = keyDownAction(c.keyCode, c.scanCode, KMOD_NUM);
    EXPECT_EQ(action.key, c.expected) << SDL_GetKeyName(c.keyCode) << ": " << show(action.key);
    // Command and key string have to agree: None goes with an empty string, Key with a filled one.
    EXPECT_EQ(action.command, c.expected.empty() ? WindowCommand::None : WindowCommand::Key)
        << SDL_GetKeyName(c.keyCode);
  }
}

TEST(WindowKeys, AltEnterAndF12ActOnTheWindowAndNeverReachTheProgram) {
  // Alt alone makes the difference: the same Return without it gives "\r" in the test above.
  // Either Alt key and either Enter key must work.
  EXPECT_EQ(keyDownAction(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT).command,
            WindowCommand::ToggleFullScreen);
  EXPECT_EQ(keyDownAction(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT | KMOD_NUM).command,
            WindowCommand::ToggleFullScreen);
  // F12 takes the screenshot whatever Shift or Ctrl say, and its key string stays empty so that
  // nothing is passed on.
  for (const Uint16 modifiers : {Uint16{0}, Uint16{KMOD_SHIFT}, Uint16{KMOD_CTRL}}) {
    const KeyDownAction f12 = keyDownAction(SDLK_F12, SDL_SCANCODE_F12, modifiers);
    EXPECT_EQ(f12.command, WindowCommand::Screenshot) << modifiers;
    EXPECT_TRUE(f12.key.empty());
  }
}

// The control character is the letter's place in the alphabet: Z is the 26th letter, 0x1a, and Y
// the 25th, 0x19. Ctrl+Shift+Z counts as Ctrl+Y, Caps Lock is ignored, and adding Alt cancels the
// key.
TEST(WindowKeys, CtrlZAndCtrlYGiveTheirControlCharacters) {
  struct Case {
    SDL_Keycode keyCode;
    SDL_Scancode scanCode;
    Uint16 modifiers;
    KeyString key;  // empty: no key at all
  };
  const Case cases[] = {
      {SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, "\x1a"},
      {SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL | KMOD_CAPS, "\x1a"},
      {SDLK_y, SDL_SCANCODE_Y, KMOD_LCTRL, "\x19"},
      {SDLK_y, SDL_SCANCODE_Y, KMOD_LCTRL | KMOD_LSHIFT, "\x19"},
      {SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_RSHIFT, "\x19"},
      // A German layout's Z sits where Y is on an American one: the letter counts, not the place.
      {SDLK_z, SDL_SCANCODE_Y, KMOD_LCTRL, "\x1a"},
      {SDLK_z, SDL_SCANCODE_Z, 0, ""},  // typed as text instead
      {SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LALT, ""},
      {SDLK_x, SDL_SCANCODE_X, KMOD_LCTRL, ""},
  };
  for (const Case& c : cases) {
    const KeyDownAction action = keyDownAction(c.keyCode, c.scanCode, c.modifiers);
    EXPECT_EQ(action.command, c.key.empty() ? WindowCommand::None : WindowCommand::Key)
        << c.keyCode << " " << c.modifiers;
    EXPECT_EQ(action.key, c.key) << c.keyCode << " " << c.modifiers;
  }
}

// The rows touch both ends of the printable range: space (0x20) and "~" (0x7e) pass, 0x7f does
// not. A character of several UTF-8 bytes must vanish whole, leaving no stray byte, and text of
// two characters keeps both.
TEST(WindowKeys, TypedTextGivesPrintableAsciiOnly) {
  struct Case {
    const char* text;
    std::string expected;
  };
  const Case cases[] = {
      {"a", "a"},           {"Q", "Q"},   {"7", "7"}, {" ", " "},
      {"!", "!"},           {"~", "~"},   {"+", "+"}, {"\xc3\xa9", ""},  // é
      {"\xe2\x82\xac", ""},                                              // the euro sign
      {"ab", "ab"},         {"\x7f", ""}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(typedCharacters(c.text), c.expected) << c.text;
}

// One translator serves the whole test, so each step starts from what the steps before left
// behind. Moving or removing a call changes what the later ones check.
TEST(WindowKeys, EachPressGivesOneKeyString) {
  KeyTranslator keys;
  // Keypad with NumLock on: key down and then the same character as text.
  KeyDownAction action = keys.keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, KeyRepeat::No);
  EXPECT_EQ(action.key, "8");
  EXPECT_EQ(keys.text("8"), "");
  // Held down: each repeat is one more key, its text dropped again.
  action = keys.keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, KeyRepeat::Yes);
  EXPECT_EQ(action.key, "8");
  EXPECT_EQ(keys.text("8"), "");
  // Keypad with NumLock off sends no text; the next typed character is not swallowed.
  action = keys.keyDown(SDLK_UP, SDL_SCANCODE_KP_8, 0, KeyRepeat::No);
  EXPECT_EQ(action.key, "8");
  // The digit row gives nothing at the key down, so its text must get through. If the keypad press
  // before it still had a text to drop, this 8 would be lost.
  EXPECT_EQ(keys.keyDown(SDLK_8, SDL_SCANCODE_8, 0, KeyRepeat::No).command, WindowCommand::None);
  EXPECT_EQ(keys.text("8"), "8");
  // The digit row, held: every repeat's text counts.
  EXPECT_EQ(keys.keyDown(SDLK_8, SDL_SCANCODE_8, 0, KeyRepeat::Yes).command, WindowCommand::None);
  EXPECT_EQ(keys.text("8"), "8");
  // A keypad key whose text differs in this layout still gives one key string.
  EXPECT_EQ(keys.keyDown(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, KeyRepeat::No).key, ".");
  // The text is dropped because it follows the keypad key, not because it matches: the key gave
  // "." and the text is ",".
  EXPECT_EQ(keys.text(","), "");
  // Only one text is dropped for each keypad press, so the next one passes even with no key down
  // between them.
  EXPECT_EQ(keys.text("x"), "x");
}

TEST(WindowKeys, WindowCommandsDoNotRepeatButKeysDo) {
  KeyTranslator keys;
  EXPECT_EQ(keys.keyDown(SDLK_F12, SDL_SCANCODE_F12, 0, KeyRepeat::No).command,
            WindowCommand::Screenshot);
  EXPECT_EQ(keys.keyDown(SDLK_F12, SDL_SCANCODE_F12, 0, KeyRepeat::Yes).command,
            WindowCommand::None);
  // No first press of Alt+Enter came before this, so the repeat flag alone must be enough to hold
  // the command back.
  EXPECT_EQ(keys.keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_ALT, KeyRepeat::Yes).command,
            WindowCommand::None);
  EXPECT_EQ(keys.keyDown(SDLK_DOWN, SDL_SCANCODE_DOWN, 0, KeyRepeat::Yes).key, scanKey(kScanDown));
}

}  // namespace
}  // namespace celwheel

namespace celwheel {
namespace {

// A row whose SDL name SDL does not know would be dropped without a word.
TEST(WindowKeys, EveryNamedKeyIsKnownToSdlAndGivesItsKeyString) {
  for (const NamedKey& named : kNamedKeys) {
    // Rows without an SDL name have nothing to look up.
    if (named.sdl.empty()) continue;
    const std::string name(named.sdl);
    // With NumLock off the keypad period would give Del instead of ".", so every row starts with
    // it on.
    Uint16 modifiers = KMOD_NUM;
    if (named.modifier == KeyModifier::Ctrl) modifiers |= KMOD_LCTRL;
    if (named.modifier == KeyModifier::CtrlShift) modifiers |= KMOD_LCTRL | KMOD_LSHIFT;
    if (named.modifier == KeyModifier::Shift) modifiers |= KMOD_LSHIFT;
    // A keypad row is looked up by scan code and any other row by key code, with the other value
    // left unknown. keyDownAction must therefore manage with just one of them.
    const SDL_Scancode scanCode =
        named.keypad ? SDL_GetScancodeFromName(name.c_str()) : SDL_SCANCODE_UNKNOWN;
    const SDL_Keycode keyCode = named.keypad ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
    // SDL returns its unknown value for a name it does not recognise. Stopping here names the bad
    // row, before the comparison below can fail for a less clear reason.
    ASSERT_TRUE(scanCode != SDL_SCANCODE_UNKNOWN || keyCode != SDLK_UNKNOWN) << named.name;
    EXPECT_EQ(keyDownAction(keyCode, scanCode, modifiers).key, named.keyString()) << named.name;
  }
}

}  // namespace
}  // namespace celwheel
