/*
 * Finds a key's row by its name and a key's label by its key string, each time taking the first
 * match in the order of kNamedKeys.
 */
#include "machine/key_names.h"

#include <algorithm>
#include <cctype>

namespace celwheel {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Without the casts a negative char would be undefined for tolower.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool printable(char c) {
  return c >= ' ' && c <= '~';
}

}  // namespace

std::optional<NamedKey> findNamedKey(std::string_view name) {
  if (name.size() == 1 && printable(name[0])) {
    // The views in this row point into the caller's text, which must outlive them.
    return NamedKey{name, name[0], 0, name, "", "", false, KeyModifier::None, 0};
  }
  if (sameIgnoringCase(name, "Space")) {
    return NamedKey{"Space", ' ', 0, "Space", "", "", false, KeyModifier::None, 0};
  }
  for (const NamedKey& key : kNamedKeys) {
    if (sameIgnoringCase(key.name, name)) return key;
  }
  return std::nullopt;
}

std::string keyLabel(const KeyString& key) {
  for (const NamedKey& named : kNamedKeys) {
    // Ctrl+Shift+Z gives the same string as Ctrl+Y, whose row comes first, so both are labelled
    // Ctrl+Y.
    if (named.keyString() == key) return std::string(named.label);
  }
  if (key == " ") return "Space";
  // Keys are labelled as on their keycaps: a letter in capitals.
  if (key.size() == 1) {
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
  }
  return key;
}

}  // namespace celwheel
