#include "session/key_cards.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/tools/tool_table.h"
#include "dialogs/key_card.h"
#include "session/onion_skin.h"
#include "session/pen_status.h"
#include "session/slot_table.h"

namespace celwheel {

namespace {

constexpr std::size_t kSlotColumnWidth = 20;

// The card is tool mode's, where 8 and 2 go to the other row.
constexpr std::array kToolbarCard = {
    CardLine{"6 {as-6}", "the next slot"},          CardLine{"4 {as-4}", "the slot before"},
    CardLine{"8 2 {as-8} {as-2}", "the other row"}, CardLine{"{choose} {as-5}", "choose"},
    CardLine{"{cancel}", "close the toolbar"},
};
static_assert(keyPatternIsValid(kToolbarCard[0].keys) && keyPatternIsValid(kToolbarCard[1].keys) &&
              keyPatternIsValid(kToolbarCard[2].keys) && keyPatternIsValid(kToolbarCard[3].keys) &&
              keyPatternIsValid(kToolbarCard[4].keys));

std::vector<std::string> cardLines(const Editor& editor, std::span<const CardLine> card) {
  std::vector<std::string> lines;
  for (const CardLine& line : card) lines.push_back(cardLine(editor, line.keys, line.does));
  return lines;
}

// The toolbar's keys, then its slots in two columns.
std::vector<std::string> toolbarLines(const Editor& editor) {
  std::vector<std::string> lines = cardLines(editor, kToolbarCard);
  lines.emplace_back();
  constexpr int kHalf = kSlotCount / 2;
  for (int slot = 1; slot <= kHalf; ++slot) {
    std::string line = slotCardName(slot);
    line.resize(std::max(line.size() + 1, kSlotColumnWidth), ' ');
    lines.push_back(line + slotCardName(slot + kHalf));
  }
  return lines;
}

}  // namespace

void showKeyCard(Editor& editor, KeyCardPlace place) {
  const ToolRow& tool = toolRow(editor.toolMode.active);
  const bool toolbar = place == KeyCardPlace::Toolbar;
  std::vector<std::string> lines =
      toolbar ? toolbarLines(editor) : cardLines(editor, tool.keys->card);
  // What no key card line says: how the pen stands now (the toolbar's card has no room to spare).
  if (!toolbar) lines.emplace_back();
  lines.push_back("Now: " + penStatus(editor));
  showCard(editor, toolbar ? "THE TOOLBAR" : tool.cardTitle, lines);
}

}  // namespace celwheel
