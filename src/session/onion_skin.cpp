#include "session/onion_skin.h"

#include "layout/screen_layout.h"

namespace celwheel {

void showOnionSkin(Editor& editor) {
  if (editor.tools.onionSkin == OnionSkin::Off) {
    hideOnionSkin(editor);
    return;
  }
  const int picked = editor.state.pickedPanel;
  GhostOverlay overlay{kEditCellInside, {}};
  overlay.ghosts[0] = Ghost{panelInside(editor.tables, picked).topLeft(), kPickedPanelTint};
  if (picked > 1) {
    overlay.ghosts[1] = Ghost{panelInside(editor.tables, picked - 1).topLeft(), kEarlierPanelTint};
  }
  editor.display().setGhosts(overlay);
}

void hideOnionSkin(Editor& editor) {
  editor.display().setGhosts(std::nullopt);
}

}  // namespace celwheel
