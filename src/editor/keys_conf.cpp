/*
 * Text becomes bindings one line at a time, and bindings become text again, either as a full
 * listing or as just the lines that differ from the defaults. A single edit from a pressed key or
 * a label first works out the action's whole new list of keys, then hands it to bindKept. That
 * works on a copy and reads its own text back before it replaces the caller's bindings, so a
 * refused edit leaves them as they were.
 */
#include "editor/keys_conf.h"

#include <cctype>

#include "machine/key_names.h"

namespace celwheel {

namespace {

std::string_view trimmed(std::string_view text) {
  // The carriage return counts as a blank, so lines ending in CR LF read the same as those ending
  // in LF.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The refusal of one line, or nullopt when it was applied (or is blank or a comment).
std::optional<std::string> applyLine(std::string_view line, KeyBindings& keys) {
  line = trimmed(line);
  if (line.empty() || line.front() == '#') return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return "\"action = keys\" expected";
  const std::string_view name = trimmed(line.substr(0, equals));
  // A comment may follow the keys after a blank, as the listing writes it.
  std::string_view list = line.substr(equals + 1);
  // The blank is part of the match: from " Ctrl+Z  # back" the list keeps " Ctrl+Z ", while a #
  // straight after another character stays in the list.
  if (const std::size_t comment = list.find(" #"); comment != std::string_view::npos) {
    list = list.substr(0, comment);
  }
  const KeyActionRow* row = findKeyAction(name);
  if (row == nullptr) return "no action is called \"" + std::string(name) + "\"";
  // Lines take effect in order, and bind takes a key from its present holder, so a later line wins
  // a key that two lines name.
  Result<void> bound = keys.bind(row->action, trimmed(list));
  if (!bound) return std::move(bound).problem().text;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> applyKeysConf(std::string_view text, KeyBindings& keys) {
  std::vector<std::string> problems;
  int number = 0;
  // A final newline leaves the text empty and ends the loop, so "a\n" counts as one line.
  while (!text.empty() || number == 0) {
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (auto problem = applyLine(line, keys)) {
      problems.push_back("line " + std::to_string(number) + ": " + *problem);
    }
    // Without this break, end + 1 would wrap to 0, nothing would be removed and the loop would not
    // end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return problems;
}

std::string keysConfListing(const KeyBindings& keys) {
  std::string listing;
  for (const KeyActionRow& row : kKeyActions) {
    std::string line = std::string(row.name) + " = " + keys.namesOf(row.action);
    // Comments line up at column 48, or two blanks past a longer line (50 characters become 52),
    // so applyLine can always find the blank before the #.
    line.resize(std::max<std::size_t>(line.size() + 2, 48), ' ');
    line += "# " + std::string(row.does);
    if (!row.rebindable) line += "; the classic program's, kept";
    listing += line + "\n";
  }
  return listing;
}

std::string keysConfChanges(const KeyBindings& keys) {
  const KeyBindings defaults;
  std::string text;
  for (const KeyActionRow& row : kKeyActions) {
    const std::vector<KeyString>& held = keys.keysOf(row.action);
    // The comparison minds order: the default keys in another order are still written.
    if (!row.rebindable || held.empty() || held == defaults.keysOf(row.action)) continue;
    text += std::string(row.name) + " = " + keys.namesOf(row.action) + "\n";
  }
  return text;
}

namespace {

std::string joinedNames(const std::vector<KeyString>& keys) {
  std::string names;
  for (const KeyString& key : keys) names += (names.empty() ? "" : ", ") + keyName(key);
  return names;
}

// Gives `action` exactly `wanted` through bind. What is kept is the keys.conf text of the result:
// a key it would not give back is refused now (as `unwritable`), not lost at the next start.
Result<void> bindKept(KeyBindings& keys, KeyAction action, const std::vector<KeyString>& wanted,
                      const Problem& unwritable) {
  const std::string names = joinedNames(wanted);
  // The names must give back the same key strings in the same order.
  if (const Result<std::vector<KeyString>> named = keyStringsOf(names);
      !named || *named != wanted) {
    return unwritable;
  }
  KeyBindings next = keys;
  if (Result<void> bound = next.bind(action, names); !bound) return bound;
  KeyBindings readBack;
  applyKeysConf(keysConfChanges(next), readBack);
  // Every row is compared, not just this action's, because bind may have taken keys from another
  // action, even its last one. A line refused on the way back shows up here too, as a difference.
  for (const KeyActionRow& row : kKeyActions) {
    if (readBack.keysOf(row.action) != next.keysOf(row.action)) return unwritable;
  }
  keys = std::move(next);
  return {};
}

std::string quotedLabel(const KeyString& key) {
  return "\"" + keyLabel(key) + "\"";
}

}  // namespace

Result<void> bindPressedKey(KeyBindings& keys, KeyAction action, const KeyString& key,
                            PressedKeyUse use) {
  std::vector<KeyString> pressed = {key};
  // Only one-character keys have a second case: "u" becomes "u" and "U".
  if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])) != 0) {
    const auto letter = static_cast<unsigned char>(key[0]);
    pressed.push_back(charKey(static_cast<char>(std::islower(letter) != 0 ? std::toupper(letter)
                                                                          : std::tolower(letter))));
  }
  const std::string name(keyActionRow(action).name);
  // Checked before bind, which would silently take the key from its holder.
  for (const KeyString& one : pressed) {
    const std::optional<KeyAction> holder = keys.holderOf(one);
    if (holder && *holder != action) {
      return Problem{Cause::Refused, quotedLabel(one) + " is already the key of " +
                                         std::string(keyActionRow(*holder).name)};
    }
  }
  std::vector<KeyString> wanted = pressed;
  if (use == PressedKeyUse::Add) {
    // Only the case pressed counts here; the loop below skips the other case if it is already
    // held, so no key is doubled.
    if (keys.takes(action, key)) {
      return Problem{Cause::Refused, quotedLabel(key) + " is already a key of " + name};
    }
    wanted = keys.keysOf(action);
    for (const KeyString& one : pressed) {
      if (!keys.takes(action, one)) wanted.push_back(one);
    }
  }
  return bindKept(keys, action, wanted,
                  Problem{Cause::Refused, quotedLabel(key) + " cannot be written in keys.conf"});
}

Result<void> takeKeyOff(KeyBindings& keys, KeyAction action, std::string_view label) {
  // A classic row is refused first, in bind's own words, before a word about what it holds.
  if (!keyActionRow(action).rebindable) return KeyBindings(keys).bind(action, label);
  const std::string name(keyActionRow(action).name);
  std::vector<KeyString> left;
  for (const KeyString& key : keys.keysOf(action)) {
    if (keyLabel(key) != label) left.push_back(key);
  }
  // An equal count means that no key had this label.
  if (left.size() == keys.keysOf(action).size()) {
    return Problem{Cause::Refused, "\"" + std::string(label) + "\" is not a key of " + name};
  }
  if (left.empty()) {
    return Problem{Cause::Refused, name + " would be left with no key, which keys.conf cannot " +
                                       "keep: give it another key first"};
  }
  return bindKept(
      keys, action, left,
      Problem{Cause::Refused, "the keys left to " + name + " cannot be written in keys.conf"});
}

std::optional<std::filesystem::path> keysConfPath(const char* xdgConfigHome, const char* home) {
  namespace fs = std::filesystem;
  // The XDG base directory rules ignore a relative XDG_CONFIG_HOME.
  if (xdgConfigHome != nullptr && fs::path(xdgConfigHome).is_absolute()) {
    return fs::path(xdgConfigHome) / "celwheel" / "keys.conf";
  }
  // Also reached when XDG_CONFIG_HOME is unset or relative.
  if (home != nullptr && fs::path(home).is_absolute()) {
    return fs::path(home) / ".config" / "celwheel" / "keys.conf";
  }
  return std::nullopt;
}

}  // namespace celwheel
