#pragma once
// keys.conf: the keys a user gives tool mode's actions, one "action = Key, Key" a line ("undo =
// Ctrl+Z, KP_Divide"), and after a blank a comment may follow; blank lines and lines starting with
// # are skipped. A line that cannot be
// used is named with its number and changes nothing: its action keeps the keys it had.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/key_bindings.h"
#include "machine/key_string.h"
#include "result/result.h"

namespace celwheel {

// keys.conf is read only up to this size: a larger file is no list of keys.
inline constexpr std::size_t kLargestKeysConf = std::size_t{64} * 1024;

// Applies the lines of `text` to `keys`; what is wrong with each line that was refused, as
// "line N: why".
std::vector<std::string> applyKeysConf(std::string_view text, KeyBindings& keys);

// The keys in force as keys.conf lines, one an action: its name, its keys and, as a comment, what
// it does (the classic program's keys marked as kept).
std::string keysConfListing(const KeyBindings& keys);

// The keys.conf lines of the actions whose keys differ from the table's, in the table's order:
// applied to the defaults they give the same keys again. An action left with no keys is not
// written (keys.conf cannot say "none"), so it reads back with its defaults.
std::string keysConfChanges(const KeyBindings& keys);

// What a key the user pressed does to an action's keys: replaces them, or is added to them.
enum class PressedKeyUse { Replace, Add };

// Gives `action` the one key a user pressed, a letter in both its cases (the table's letters are
// bound so: a shortcut should not hang on Caps Lock), in place of its keys or beside them, as the
// page's table of keys does. Refused, with `keys` unchanged, when another action holds it, the
// classic program reads it, keys.conf cannot write it, or (to add) the action holds it already.
Result<void> bindPressedKey(KeyBindings& keys, KeyAction action, const KeyString& key,
                            PressedKeyUse use = PressedKeyUse::Replace);

// Takes the keys of `action` that the cards call `label` off it (both cases of a letter). Refused,
// with `keys` unchanged, when the action holds no such key or would be left with none: keys.conf
// cannot say "none", so such an action would read back with its defaults.
Result<void> takeKeyOff(KeyBindings& keys, KeyAction action, std::string_view label);

// Where keys.conf is read: $XDG_CONFIG_HOME/celwheel/keys.conf, or ~/.config/celwheel/keys.conf;
// nullopt when neither is an absolute path.
std::optional<std::filesystem::path> keysConfPath(const char* xdgConfigHome, const char* home);

}  // namespace celwheel
