#include "commands/panel_picker.h"

#include "commands/toolbar_screen.h"
#include "dialogs/chooser_keys.h"
#include "editor/work_screen.h"

namespace celwheel {

namespace {

constexpr int kRingColour = 2;

// The ring lies one pixel outside the panel frame, in the gaps and margins that hold colour 0.
void drawRing(Editor& editor, int panel, int colour) {
  const Rect frame = panelFrame(editor.tables, panel);
  editor.graphics().box({frame.x1 - 1, frame.y1 - 1}, {frame.x2 + 1, frame.y2 + 1}, colour);
}

}  // namespace

int panelAfterKey(int panel, const KeyString& key) {
  return stepWithWrap(panel, key, 1, kPanelCount);
}

PickResult pickPanel(Editor& editor) {
  EditorState& state = editor.state;
  closeToolbar(editor);
  for (;;) {
    drawRing(editor, state.pickedPanel, kRingColour);
    const KeyEvent event = editor.platform.waitKey();
    if (event.quit()) return PickResult::HostStopped;
    drawRing(editor, state.pickedPanel, 0);
    state.keyString = event.key;
    state.pickedPanel = panelAfterKey(state.pickedPanel, state.keyString);
    if (state.keyString == "5") return PickResult::Chosen;
    if (state.keyString == escKey()) return PickResult::Cancelled;
  }
}

}  // namespace celwheel
