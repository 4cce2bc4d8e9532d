/*
 * Reads a name key by key: each key is classified, then applied to the entry, and the echo that
 * comes back says which one cell to write. The name's length and its column move together, so the
 * column alone limits the length.
 */
#include "commands/disk/name_entry.h"

#include "dialogs/chooser_keys.h"
#include "dialogs/key_card.h"
#include "dialogs/key_legends.h"
#include "dialogs/message_box.h"

namespace celwheel {

NameKey classifyNameKey(const KeyString& key, NameCharacters characters) {
  // Empty and longer key strings become 0, which falls in no letter or digit range; the
  // whole-string comparisons can still match them.
  const int c = key.size() == 1 ? static_cast<unsigned char>(key[0]) : 0;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return NameKey::Letter;
  if (c == kBackspaceChar) return NameKey::Erase;
  if (key == escKey()) return NameKey::Cancel;
  // Digits are tested before kAcceptKey, so where they are allowed "5" returns here as a character
  // and cannot accept the name.
  if (characters == NameCharacters::LettersAndDigits) {
    if (c >= '0' && c <= '9') return NameKey::Letter;
    if (c == kEnterChar) return NameKey::Accept;
  }
  if (key == kAcceptKey) return NameKey::Accept;
  return NameKey::Ignored;
}

NameEcho applyNameKey(NameEntry& entry, NameKey kind, const KeyString& key) {
  if (kind == NameKey::Letter) {
    char c = key[0];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    // Checked before anything changes, so a character that does not fit leaves the entry as it
    // was.
    if (entry.nameColumn + 1 > kNameLastColumn) return {};
    ++entry.nameColumn;
    entry.animationName += c;
    return {entry.nameColumn, c};
  }
  if (kind == NameKey::Erase) {
    if (entry.nameColumn - 1 < kNameEmptyColumn) return {};
    --entry.nameColumn;
    // With the empty column at 31, erasing at column 33 leaves column 32 and 32 - 31 = 1
    // character; the blank then goes to column 33.
    entry.animationName.resize(static_cast<std::size_t>(entry.nameColumn - kNameEmptyColumn));
    return {entry.nameColumn + 1, ' '};
  }
  return {};
}

NameEntryResult enterName(Editor& editor) {
  const bool digits = editor.rules().namesTakeDigits;
  openMessageBox(editor, kRightBoxInside, kBoxBorder, digits ? kDigitNameEntryKeys : kNameEntryKeys,
                 {{kBoxTextRow, kNameLabelColumn, "Save As:"}});
  const NameCharacters characters =
      digits ? NameCharacters::LettersAndDigits : NameCharacters::Letters;
  NameEntry entry;
  NameKey kind = NameKey::Ignored;
  while (kind != NameKey::Accept && kind != NameKey::Cancel) {
    const KeyEvent event = editor.platform.waitKey();
    if (event.quit()) return {DialogOutcome::HostStopped, {}};
    // The card's key is caught before classification, so it neither reaches keyString nor edits
    // the name.
    if (editor.mode == EditorMode::Tools && editor.keys.takes(KeyAction::KeyCard, event.key)) {
      showPlaceCard(editor);
      continue;
    }
    editor.state.keyString = event.key;
    kind = classifyNameKey(event.key, characters);
    const NameEcho echo = applyNameKey(entry, kind, event.key);
    if (echo.text != 0) {
      editor.display().writeText(kBoxTextRow, echo.column, std::string(1, echo.text));
      showBoxValue(editor, digits ? kDigitNameEntryKeys : kNameEntryKeys,
                   "Save As:", entry.animationName);
    }
  }
  closeMessageBox(editor, kRightBoxInside);
  if (kind == NameKey::Cancel || entry.animationName.empty()) {
    return {DialogOutcome::Cancelled, {}};
  }
  return {DialogOutcome::Accepted, std::move(entry.animationName)};
}

}  // namespace celwheel
