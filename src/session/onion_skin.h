#pragma once
// The onion skin: ghosts of the panel picked last and of the panel before it, shown by the display
// over the edit cell where the cell holds colour 0, each in a tint of its own.
#include "editor/editor.h"

namespace celwheel {

inline constexpr Rgb kPickedPanelTint = 0xFF3030;   // red: the panel picked last
inline constexpr Rgb kEarlierPanelTint = 0x3080FF;  // blue: the panel before it

// Shows the ghosts when the onion skin is on, takes them away when it is off.
void showOnionSkin(Editor& editor);
// The panel the red ghost comes from: the one DROP or LIFT copied with last.
int onionSkinPanel(const Editor& editor);
// Takes them away whatever the setting, while something else covers the edit cell.
void hideOnionSkin(Editor& editor);

}  // namespace celwheel
