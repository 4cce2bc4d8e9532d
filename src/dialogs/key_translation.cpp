#include "dialogs/key_translation.h"

namespace celwheel {

KeyString translateKey(const KeyBindings& keys, EditorMode mode, KeyPlace place,
                       const KeyString& key) {
  if (mode == EditorMode::Classic) return key;
  for (const KeyActionRow& row : kKeyActions) {
    if (row.standsFor.empty()) continue;
    if (row.where != KeyPlace::Everywhere && row.where != place) continue;
    if (keys.takes(row.action, key)) return KeyString(row.standsFor);
  }
  return key;
}

KeyEvent waitTranslatedKey(Editor& editor, KeyPlace place) {
  KeyEvent event = editor.platform.waitKey();
  // Other kinds of event, such as the host stopping, pass through unchanged.
  if (event.kind == KeyEvent::Kind::Key) {
    event.key = translateKey(editor.keys, editor.mode, place, event.key);
  }
  return event;
}

}  // namespace celwheel
