/*
 * Holds which keys trigger each action and answers lookups and label texts from that. The
 * constructor fills the lists from kKeyActions, and bind() replaces one action's list with keys
 * parsed by keyStringsOf(), taking them away from other rebindable actions. Three pieces of state
 * move together: keys_ for matching, names_ for the written form, and held_ as a quick filter that
 * noteHeld() rebuilds from keys_.
 */
#include "editor/key_bindings.h"

#include <algorithm>

#include "machine/key_names.h"

namespace celwheel {

namespace {

// The result is a view into the caller's text, so it lives no longer than that text.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

Result<std::vector<KeyString>> keyStringsOf(std::string_view list) {
  std::vector<KeyString> keys;
  for (;;) {
    const std::size_t comma = list.find(',');
    const std::string_view name = trimmed(list.substr(0, comma));
    // An empty list, a doubled comma and a trailing comma all end here, so an action cannot be
    // unbound with an empty list.
    if (name.empty()) return Problem{Cause::Refused, "a key name is missing"};
    const std::optional<NamedKey> key = findNamedKey(name);
    if (!key) return Problem{Cause::Refused, "no key is called \"" + std::string(name) + "\""};
    const KeyString string = key->keyString();
    if (std::find(keys.begin(), keys.end(), string) == keys.end()) keys.push_back(string);
    if (comma == std::string_view::npos) return keys;
    list.remove_prefix(comma + 1);
  }
}

const KeyActionRow* findKeyAction(std::string_view name) {
  for (const KeyActionRow& row : kKeyActions) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

KeyBindings::KeyBindings() {
  for (const KeyActionRow& row : kKeyActions) {
    Result<std::vector<KeyString>> keys = keyStringsOf(row.keys);
    // The table's own names are checked by the tests of the table.
    if (keys) keys_[static_cast<std::size_t>(row.action)] = std::move(keys).value();
    names_[static_cast<std::size_t>(row.action)] = std::string(row.keys);
  }
  noteHeld();
}

// Must run after every change to keys_, or the filter would disagree with the lists. One-byte keys
// are noted in held_[0], two-byte keys with a leading zero in held_[1] by their second byte.
void KeyBindings::noteHeld() {
  held_ = {};
  for (const KeyActionRow& row : kKeyActions) {
    if (!row.rebindable) continue;
    for (const KeyString& key : keysOf(row.action)) {
      // The cast matters where char is signed: a byte above 127 would otherwise become a huge
      // index.
      if (key.size() == 1) held_[0].set(static_cast<unsigned char>(key[0]));
      if (key.size() == 2 && key[0] == 0) held_[1].set(static_cast<unsigned char>(key[1]));
    }
  }
}

bool KeyBindings::takes(KeyAction action, const KeyString& key) const {
  const std::vector<KeyString>& keys = keysOf(action);
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Considers rebindable rows alone; a key of the classic program gives nullopt.
std::optional<KeyAction> KeyBindings::holderOf(const KeyString& key) const {
  if (!mayHold(key)) return std::nullopt;
  for (const KeyActionRow& row : kKeyActions) {
    if (row.rebindable && takes(row.action, key)) return row.action;
  }
  return std::nullopt;
}

std::string KeyBindings::labelOf(KeyAction action, std::string_view joiner,
                                 bool unprintedOnly) const {
  const KeyActionRow& row = keyActionRow(action);
  if (!row.label.empty()) return std::string(row.label);
  std::string label;
  std::vector<std::string> seen;
  for (const KeyString& key : keysOf(action)) {
    // Leaves out keys that type a character, from space to '~', for texts shown where typing is
    // possible.
    if (unprintedOnly && key.size() == 1 && key[0] >= ' ' && key[0] <= '~') continue;
    std::string one = keyLabel(key);
    // Different key strings can share a label; it is shown once.
    if (std::find(seen.begin(), seen.end(), one) != seen.end()) continue;
    if (!label.empty()) label += joiner;
    label += one;
    seen.push_back(std::move(one));
  }
  return label;
}

std::string KeyBindings::expand(std::string_view pattern, std::string_view joiner) const {
  std::string text;
  for (;;) {
    const std::size_t open = pattern.find('{');
    const std::size_t close = pattern.find('}', open == std::string_view::npos ? 0 : open);
    // With no complete "{name}" left, the rest is copied as it stands, an unclosed '{' included.
    if (open == std::string_view::npos || close == std::string_view::npos) {
      text += pattern;
      return text;
    }
    text += pattern.substr(0, open);
    std::string_view name = pattern.substr(open + 1, close - open - 1);
    const bool unprinted = !name.empty() && name.front() == '~';
    if (unprinted) name.remove_prefix(1);
    // An unknown name adds nothing to the text, and its braces vanish with it.
    if (const KeyActionRow* row = findKeyAction(name)) {
      text += labelOf(row->action, joiner, unprinted);
    }
    pattern.remove_prefix(close + 1);
  }
}

// Every check comes before the first change, so a refused list leaves all bindings as they were.
Result<void> KeyBindings::bind(KeyAction action, std::string_view list) {
  const KeyActionRow& row = keyActionRow(action);
  if (!row.rebindable) {
    return Problem{Cause::Refused,
                   "\"" + std::string(row.name) + "\" is a key of the classic program and stays"};
  }
  Result<std::vector<KeyString>> keys = keyStringsOf(list);
  if (!keys) return std::move(keys).problem();
  for (const KeyString& key : *keys) {
    for (const KeyActionRow& other : kKeyActions) {
      // Classic keys cannot be taken over: "6" for undo is refused, and the message names "move",
      // the first row that has it.
      if (!other.rebindable && takes(other.action, key)) {
        return Problem{Cause::Refused, "\"" + keyLabel(key) +
                                           "\" is the classic program's key for " +
                                           std::string(other.name)};
      }
    }
  }
  // Each key ends up with one rebindable action at most. Giving "O" to undo leaves the onion skin
  // with "o"; an action may even lose its last key. Only an action that lost a key has its names
  // rebuilt, so the others keep the spelling they were given.
  for (const KeyActionRow& other : kKeyActions) {
    if (!other.rebindable) continue;
    std::vector<KeyString>& held = keys_[static_cast<std::size_t>(other.action)];
    const std::size_t taken = std::erase_if(held, [&](const KeyString& key) {
      return std::find(keys->begin(), keys->end(), key) != keys->end();
    });
    if (taken == 0) continue;
    std::string& names = names_[static_cast<std::size_t>(other.action)];
    names.clear();
    for (const KeyString& key : held) names += (names.empty() ? "" : ", ") + keyName(key);
  }
  // Moved out only now, because the loop above still searches *keys.
  keys_[static_cast<std::size_t>(action)] = std::move(keys).value();
  names_[static_cast<std::size_t>(action)] = std::string(trimmed(list));
  noteHeld();
  return {};
}

}  // namespace celwheel
