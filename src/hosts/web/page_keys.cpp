/*
 * Turns the table of named keys and the on-screen keypad into one JSON text for the page, and key
 * strings into a readable list of labels. The keypad's action buttons and the label list both look
 * keys up through browserKeyFor, so they agree on which keys the page can give. Nothing is kept
 * between calls: the keys in force come in through the caller's function or list.
 */
#include "hosts/web/page_keys.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "machine/key_names.h"

namespace celwheel {

// WebHost reads the string (0, kPagePointerScan) as a pointer event, so a table key with that
// code, with or without NumLock, would be taken for the pointer.
static_assert(std::none_of(kNamedKeys.begin(), kNamedKeys.end(),
                           [](const NamedKey& key) {
                             return (key.character == 0 && key.scanCode == kPagePointerScan) ||
                                    key.scanWithoutNumLock == kPagePointerScan;
                           }),
              "the pointer's stand-in key must be no key of the table");

namespace {

// Only quotes and backslashes are escaped, so the text must hold no control characters; UTF-8
// bytes pass unchanged.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Where char is signed, a byte above 127 would otherwise reach the JSON as a negative number.
int byteOf(char c) {
  return static_cast<unsigned char>(c);
}

// A named key as the browser gives it: the keypad's own row first, since its code is known
// whatever the keyboard's layout.
std::optional<NamedKey> browserKeyFor(const KeyString& key) {
  std::optional<NamedKey> found;
  for (const NamedKey& named : kNamedKeys) {
    if (named.web.empty() || named.keyString() != key) continue;
    // The first match stands unless a later one is the first from the keypad.
    if (!found || (named.keypad && !found->keypad)) found = named;
  }
  if (!found && key.size() == 1 && key[0] >= ' ' && key[0] <= '~') found = findNamedKey(key);
  return found;
}

std::string buttonJson(const KeypadButton& button, const ActionKeys& actionKeys) {
  std::optional<NamedKey> key;
  // Kept while `key` is used: a character's key names the string it was found by.
  std::vector<KeyString> strings;
  // "{undo}" asks for the action "undo"; the size test leaves a lone "{" to be looked up as a key.
  if (button.key.size() > 2 && button.key.front() == '{') {
    strings = actionKeys(button.key.substr(1, button.key.size() - 2));
    for (const KeyString& string : strings) {
      key = browserKeyFor(string);
      if (key) break;
    }
  } else if (!button.key.empty()) {
    key = findNamedKey(button.key);
  }
  std::string eventKey;
  std::string code;
  std::string label(button.label);
  if (key) {
    // A keypad key presses its code, with the character it types; any other its browser name,
    // or the character it types.
    if (key->keypad) {
      code = std::string(key->web);
      eventKey = std::string(key->label);
    } else {
      eventKey = key->web.empty() ? key->keyString() : std::string(key->web);
    }
    if (label.empty()) label = std::string(key->label);
  }
  return "{\"label\":" + quoted(label) + ",\"spoken\":" + quoted(button.spoken) +
         ",\"key\":" + quoted(eventKey) + ",\"code\":" + quoted(code) +
         ",\"wide\":" + (button.wide ? "true" : "false") +
         ",\"toolsOnly\":" + (button.toolsOnly ? "true" : "false") +
         ",\"typing\":" + (button.key.empty() ? "true" : "false") + "}";
}

}  // namespace

std::string pageKeyLabels(const std::vector<KeyString>& keys) {
  std::string labels;
  std::vector<std::string> seen;
  for (const KeyString& key : keys) {
    if (!browserKeyFor(key)) continue;
    std::string label = keyLabel(key);
    // Different key strings can share a label, which is listed once.
    if (std::find(seen.begin(), seen.end(), label) != seen.end()) continue;
    labels += (labels.empty() ? "" : ", ") + label;
    seen.push_back(std::move(label));
  }
  return labels;
}

std::string pageKeysJson(const ActionKeys& actionKeys) {
  std::string json = "{\"names\":[";
  bool first = true;
  // `web` may view the caller's loop variable, so it is copied into the JSON before returning.
  const auto add = [&](std::string_view web, bool code, const KeyString& key, int withoutNumLock) {
    json += first ? "" : ",";
    first = false;
    // A one-byte key "A" gives ["A",0,65,0,0]; the key must not be empty.
    json += "[" + quoted(web) + "," + (code ? "1" : "0") + "," + std::to_string(byteOf(key[0])) +
            "," + std::to_string(key.size() > 1 ? byteOf(key[1]) : 0) + "," +
            std::to_string(withoutNumLock) + "]";
  };
  for (const NamedKey& named : kNamedKeys) {
    if (!named.web.empty())
      add(named.web, named.keypad, named.keyString(), named.scanWithoutNumLock);
  }
  // A key that types a printable character gives that character.
  for (char c = ' '; c <= '~'; ++c) add(std::string_view(&c, 1), false, charKey(c), 0);
  json += "],\"keypad\":[";
  // Without this reset the second array would open with a comma.
  first = true;
  for (const KeypadButton& button : kKeypad) {
    json += first ? "" : ",";
    first = false;
    json += buttonJson(button, actionKeys);
  }
  return json + "]}";
}

}  // namespace celwheel
