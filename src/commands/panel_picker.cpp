#include "commands/panel_picker.h"

#include "dialogs/chooser.h"
#include "dialogs/chooser_keys.h"
#include "dialogs/key_card.h"
#include "dialogs/key_legends.h"
#include "editor/work_screen.h"
#include "toolbar/toolbar_screen.h"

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

DialogOutcome pickPanel(Editor& editor) {
  closeToolbar(editor);
  tellPlace(editor, kPanelPickerKeys, std::string("Choose a panel"));
  // The ring is taken off after every key, "5" and Esc included, so none is left behind; Esc keeps
  // the panel stepped to.
  const Chooser picker{
      .step = panelAfterKey,
      .erase = [&](int panel) { drawRing(editor, panel, 0); },
      .show = [&](int panel) { drawRing(editor, panel, kRingColour); },
      .restoreOnCancel = false,
      .pointed = [&](Point at, int) { return panelAt(editor.tables, at); },
      .named = panelWords,
  };
  return runChooser(editor, editor.state.pickedPanel, picker);
}

}  // namespace celwheel
