#include "editor/keys_conf.h"

#include <cctype>

#include "machine/key_names.h"

namespace celwheel {

namespace {

std::string_view trimmed(std::string_view text) {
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
  if (const std::size_t comment = list.find(" #"); comment != std::string_view::npos) {
    list = list.substr(0, comment);
  }
  const KeyActionRow* row = findKeyAction(name);
  if (row == nullptr) return "no action is called \"" + std::string(name) + "\"";
  Result<void> bound = keys.bind(row->action, trimmed(list));
  if (!bound) return std::move(bound).problem().text;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> applyKeysConf(std::string_view text, KeyBindings& keys) {
  std::vector<std::string> problems;
  int number = 0;
  while (!text.empty() || number == 0) {
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (auto problem = applyLine(line, keys)) {
      problems.push_back("line " + std::to_string(number) + ": " + *problem);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return problems;
}

std::string keysConfListing(const KeyBindings& keys) {
  std::string listing;
  for (const KeyActionRow& row : kKeyActions) {
    std::string line = std::string(row.name) + " = " + keys.namesOf(row.action);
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
    if (!row.rebindable || held.empty() || held == defaults.keysOf(row.action)) continue;
    text += std::string(row.name) + " = " + keys.namesOf(row.action) + "\n";
  }
  return text;
}

Result<void> bindPressedKey(KeyBindings& keys, KeyAction action, const KeyString& key) {
  std::vector<KeyString> pressed = {key};
  if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])) != 0) {
    const auto letter = static_cast<unsigned char>(key[0]);
    pressed.push_back(charKey(static_cast<char>(std::islower(letter) != 0 ? std::toupper(letter)
                                                                          : std::tolower(letter))));
  }
  std::string names;
  for (const KeyString& one : pressed) {
    const std::optional<KeyAction> holder = keys.holderOf(one);
    if (holder && *holder != action) {
      return Problem{Cause::Refused, "\"" + keyLabel(one) + "\" is already the key of " +
                                         std::string(keyActionRow(*holder).name)};
    }
    names += (names.empty() ? "" : ", ") + keyName(one);
  }
  const Problem unwritable{Cause::Refused,
                           "\"" + keyLabel(key) + "\" cannot be written in keys.conf"};
  if (const Result<std::vector<KeyString>> named = keyStringsOf(names);
      !named || *named != pressed) {
    return unwritable;
  }
  KeyBindings next = keys;
  if (Result<void> bound = next.bind(action, names); !bound) return bound;
  // What is kept is the text: a key it would not give back is refused now, not lost at the next
  // start.
  KeyBindings readBack;
  applyKeysConf(keysConfChanges(next), readBack);
  for (const KeyActionRow& row : kKeyActions) {
    if (readBack.keysOf(row.action) != next.keysOf(row.action)) return unwritable;
  }
  keys = std::move(next);
  return {};
}

std::optional<std::filesystem::path> keysConfPath(const char* xdgConfigHome, const char* home) {
  namespace fs = std::filesystem;
  // The XDG base directory rules ignore a relative XDG_CONFIG_HOME.
  if (xdgConfigHome != nullptr && fs::path(xdgConfigHome).is_absolute()) {
    return fs::path(xdgConfigHome) / "celwheel" / "keys.conf";
  }
  if (home != nullptr && fs::path(home).is_absolute()) {
    return fs::path(home) / ".config" / "celwheel" / "keys.conf";
  }
  return std::nullopt;
}

}  // namespace celwheel
