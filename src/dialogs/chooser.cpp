#include "dialogs/chooser.h"

#include "dialogs/chooser_keys.h"
#include "dialogs/key_translation.h"

namespace celwheel {

DialogOutcome runChooser(Editor& editor, int& value, const Chooser& chooser) {
  EditorState& state = editor.state;
  const int entryValue = value;
  if (chooser.show && chooser.showAtOpen) chooser.show(value);
  for (;;) {
    const KeyEvent event = waitTranslatedKey(editor, KeyPlace::Dialog);
    if (event.quit()) return DialogOutcome::HostStopped;
    state.keyString = event.key;
    if (chooser.erase) chooser.erase(value);
    value = chooser.step(value, state.keyString);
    if (state.keyString == kAcceptKey) {
      if (!chooser.accept || chooser.accept(value)) return DialogOutcome::Accepted;
    } else if (state.keyString == escKey()) {
      if (chooser.restoreOnCancel) value = entryValue;
      return DialogOutcome::Cancelled;
    } else if (chooser.show && (!chooser.redrawsOn || chooser.redrawsOn(state.keyString))) {
      chooser.show(value);
    }
  }
}

}  // namespace celwheel
