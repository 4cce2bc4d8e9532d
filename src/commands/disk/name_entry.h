#pragma once
// The name entry box "Save As:": up to eight letters, folded to small; "5" accepts, Esc cancels.
// Tool mode takes digits as well, and Enter accepts.
#include <optional>
#include <string>

#include "dialogs/dialog_outcome.h"
#include "editor/editor.h"
#include "layout/dialog_geometry.h"
#include "machine/geometry.h"

namespace celwheel {

inline constexpr int kNameEmptyColumn = kNameFirstColumn - 1;  // nameColumn of an empty name

// The name typed so far and the column of its last character (31 when empty).
struct NameEntry {
  std::string animationName;
  int nameColumn = kNameEmptyColumn;
};

enum class NameKey { Letter, Erase, Accept, Cancel, Ignored };

// Letters only, "5" accepting (the classic program); or, in tool mode, digits too, "5" among them,
// with Enter accepting, so that a name like walk5 can be typed.
enum class NameCharacters { Letters, LettersAndDigits };

// What a key does in the name entry; two-character key strings count as character 0.
NameKey classifyNameKey(const KeyString& key, NameCharacters characters);

// What one key changes on the screen: `text` written at `column`, or nothing.
struct NameEcho {
  int column = 0;
  char text = 0;  // 0 when nothing is written
};

// Applies a Letter or Erase key. A ninth letter and an erase of an empty name are dropped silently.
NameEcho applyNameKey(NameEntry& entry, NameKey kind, const KeyString& key);

struct NameEntryResult {
  DialogOutcome outcome = DialogOutcome::Cancelled;
  std::string animationName;
};

// Runs the box until "5" or Esc and closes it; an empty name counts as cancelled.
NameEntryResult enterName(Editor& editor);

}  // namespace celwheel
