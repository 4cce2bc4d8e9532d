#pragma once
// Key scripts for the scripted host. Tokens are separated by white space; "//" starts a comment.
//   x        one printable character is that key ("*" alone is the key *)
//   <Name>   a named key, any letter case: Esc Enter Backspace Tab Space F1..F10 Up Down Left Right
//            Home End PgUp PgDn Ins Del
//   tok*N    the token repeated N times
//   walk     several characters type each in turn
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_string.h"

namespace celwheel {

struct KeyScriptError {
  int line = 0;
  std::string token;
  std::string reason;
};

// One key, `count` times in a row; repeats stay compact however large their count.
struct KeyRun {
  KeyString key;
  long long count = 1;
};

struct KeyScript {
  std::vector<KeyRun> runs;
  std::optional<KeyScriptError> error;

  [[nodiscard]] std::vector<KeyString> expanded() const;
};

KeyScript parseKeyScript(std::string_view text);

// The key string of a <Name>, without the brackets; nullopt for an unknown name.
std::optional<KeyString> namedKey(std::string_view name);

}  // namespace celwheel
