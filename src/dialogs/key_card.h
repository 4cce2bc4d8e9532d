#pragma once
// A key card: one screen of keys and what they do, over whatever the editor shows, until any key
// puts the screen back exactly. The help key of tool mode shows one wherever the editor is; a box
// or prompt's card is made of the keys its legend names.
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor.h"

namespace celwheel {

// The keys column's width; what the keys do follows it.
inline constexpr std::size_t kCardKeysWidth = 10;

// One card line: the keys (expanded from a pattern of the table of keys) padded to the keys
// column, then what they do.
std::string cardLine(const Editor& editor, std::string_view keys, std::string_view does);

// Shows `title` and `lines` until a key, then puts the screen back; at once when the host stops.
void showCard(Editor& editor, std::string_view title, const std::vector<std::string>& lines);

// Tells the host where the editor is (Host::showPlace) and keeps it for the place's card.
void tellPlace(Editor& editor, std::string_view keys, std::string says);

// The card of the place last told: its legend's keys, a line each.
void showPlaceCard(Editor& editor);

}  // namespace celwheel
