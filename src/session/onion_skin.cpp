#include "session/onion_skin.h"

#include "layout/screen_layout.h"

namespace celwheel {

void showOnionSkin(Editor& editor) {
  if (editor.toolMode.onionSkin == OnionSkin::Off) {
    hideOnionSkin(editor);
    return;
  }
  const int picked = onionSkinPanel(editor);
  GhostOverlay overlay{kEditCellInside, {}};
  overlay.ghosts[0] = Ghost{panelInside(editor.tables, picked).topLeft(), kPickedPanelTint};
  // Before panel 1 comes panel 14, as the picker steps.
  const int before = picked == 1 ? kPanelCount : picked - 1;
  overlay.ghosts[1] = Ghost{panelInside(editor.tables, before).topLeft(), kEarlierPanelTint};
  editor.display().setGhosts(overlay);
}

int onionSkinPanel(const Editor& editor) {
  // After a DROP the picker already frames the next, empty panel; the frame just drawn is the one
  // to see through.
  const int copied = editor.toolMode.lastCopiedPanel;
  return copied != 0 ? copied : editor.state.pickedPanel;
}

void hideOnionSkin(Editor& editor) {
  editor.display().setGhosts(std::nullopt);
}

}  // namespace celwheel
