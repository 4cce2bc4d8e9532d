#pragma once
// The keys in force for each action of the table of keys: the defaults, with what keys.conf or the
// page changed in tool mode. Keys are kept as the key strings the hosts give, so a binding works
// the same under every host.
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/key_actions.h"
#include "machine/key_string.h"
#include "result/result.h"

namespace celwheel {

class KeyBindings {
 public:
  // The defaults of the table.
  KeyBindings();

  [[nodiscard]] const std::vector<KeyString>& keysOf(KeyAction action) const {
    return keys_[static_cast<std::size_t>(action)];
  }
  [[nodiscard]] bool takes(KeyAction action, const KeyString& key) const;
  // False for a key no action of tool mode holds: most keys, checked before the table is.
  [[nodiscard]] bool mayHold(const KeyString& key) const {
    if (key.empty() || key.size() > 2) return false;
    const auto last = static_cast<unsigned char>(key.back());
    return key.size() == 1 ? held_[0].test(last) : key[0] == 0 && held_[1].test(last);
  }
  // The action of tool mode that holds `key`, if any.
  [[nodiscard]] std::optional<KeyAction> holderOf(const KeyString& key) const;
  // The keys of `action` by name, as keys.conf gives them ("Ctrl+Z, KP_Divide").
  [[nodiscard]] const std::string& namesOf(KeyAction action) const {
    return names_[static_cast<std::size_t>(action)];
  }
  // What the cards and legends call the keys of `action`, joined by `joiner`.
  [[nodiscard]] std::string labelOf(KeyAction action, std::string_view joiner = " ",
                                    bool unprintedOnly = false) const;
  // A pattern of keys (keyPatternIsValid) with each "{name}" replaced by the keys in force.
  [[nodiscard]] std::string expand(std::string_view pattern, std::string_view joiner) const;

  // Gives `action` the keys named in `list` ("Ctrl+Z, KP_Divide"), taking them from any other
  // action of tool mode. Refused, with the bindings unchanged, for an action keys.conf cannot
  // change, an unknown key name, or a key the classic program reads.
  Result<void> bind(KeyAction action, std::string_view list);

 private:
  void noteHeld();

  std::array<std::vector<KeyString>, kKeyActions.size()> keys_;
  std::array<std::string, kKeyActions.size()> names_;
  // The characters and the scan codes of the keys tool mode's actions hold.
  std::array<std::bitset<256>, 2> held_;
};

// The key strings of a comma-separated list of key names; refused at the first unknown name.
Result<std::vector<KeyString>> keyStringsOf(std::string_view list);

// The action keys.conf calls `name`.
const KeyActionRow* findKeyAction(std::string_view name);

}  // namespace celwheel
