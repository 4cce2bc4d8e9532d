#include "session/key_cards.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/tools/tool_table.h"
#include "session/onion_skin.h"
#include "session/slot_table.h"

namespace celwheel {

namespace {

constexpr int kTitleRow = 2;
constexpr int kFirstLineRow = 4;
constexpr int kLastRow = 23;
constexpr int kColumn = 2;
constexpr std::size_t kKeysWidth = 10;  // the keys' column, the words after it
constexpr std::size_t kSlotColumnWidth = 20;
constexpr std::string_view kGoBack = "Any key goes back.";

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
  for (const CardLine& line : card) {
    std::string text = editor.keys.expand(line.keys, " ");
    if (!line.does.empty()) {
      text.resize(std::max(text.size() + 1, kKeysWidth), ' ');
      text += line.does;
    }
    lines.push_back(std::move(text));
  }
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
  const ToolRow& tool = toolRow(editor.tools.active);
  const bool toolbar = place == KeyCardPlace::Toolbar;
  const std::string_view title = toolbar ? "THE TOOLBAR" : tool.cardTitle;
  const std::vector<std::string> lines =
      toolbar ? toolbarLines(editor) : cardLines(editor, tool.keys->card);
  Display& display = editor.display();
  Keyboard& keyboard = editor.platform.keyboard();
  const ImageBytes kept = display.memory().bytes();
  const std::optional<GhostOverlay> ghosts = display.ghosts();
  const bool trap = keyboard.trapOn();
  // The trap goes off so that F1 too only closes the card.
  keyboard.setTrap(false);
  display.setGhosts(std::nullopt);
  display.clearScreen();
  display.writeText(kTitleRow, kColumn, title);
  int row = kFirstLineRow;
  for (const std::string& line : lines) display.writeText(row++, kColumn, line);
  display.writeText(kLastRow, kColumn, kGoBack);
  editor.platform.present();
  editor.platform.waitKey();
  display.memory().bytes() = kept;
  display.setGhosts(ghosts);
  keyboard.setTrap(trap);
}

}  // namespace celwheel
