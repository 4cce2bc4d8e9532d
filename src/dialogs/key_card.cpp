/*
 * Shows a full screen of keys over the editor and puts everything back after one key. tellPlace
 * records the current place's legend pattern and words in the editor; showPlaceCard later cuts
 * that pattern into items, has cardLine lay out each one and hands them to showCard. A place's
 * card therefore shows whatever tellPlace recorded last.
 */
#include "dialogs/key_card.h"

#include <algorithm>

#include "dialogs/key_legends.h"
#include "editor/pointed_words.h"

namespace celwheel {

namespace {

constexpr int kTitleRow = 2;
constexpr int kFirstLineRow = 4;
constexpr int kLastRow = 23;
constexpr int kColumn = 2;
constexpr std::size_t kTitleWidth = 38;
constexpr std::string_view kGoBack = "Any key goes back.";

// Titles are in capitals, as the tools' cards have them.
std::string capitals(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

std::string cardLine(const Editor& editor, std::string_view keys, std::string_view does) {
  std::string text = editor.keys.expand(keys, " ");
  if (!does.empty()) {
    // At least one blank always follows the keys: 4 characters are padded to 10, but 12 grow to
    // 13, so long keys push their text right rather than running into it.
    text.resize(std::max(text.size() + 1, kCardKeysWidth), ' ');
    text += does;
  }
  return text;
}

void showCard(Editor& editor, std::string_view title, const std::vector<std::string>& lines) {
  Display& display = editor.display();
  Keyboard& keyboard = editor.platform.keyboard();
  const PointedWordsScope nothingNamed(editor, {});
  // A copy of the whole image, since clearing the screen wipes far more than a box's block would
  // hold.
  const ImageBytes kept = display.memory().bytes();
  const std::optional<GhostOverlay> ghosts = display.ghosts();
  const bool trap = keyboard.trapOn();
  // The trap goes off so that F1 too only closes the card.
  keyboard.setTrap(false);
  display.setGhosts(std::nullopt);
  display.clearScreen();
  display.writeText(kTitleRow, kColumn, title.substr(0, kTitleWidth));
  int row = kFirstLineRow;
  for (const std::string& line : lines) {
    // Rows 4 to 22 take 19 lines; further ones are dropped to keep row 23 for the closing line.
    if (row >= kLastRow) break;
    display.writeText(row++, kColumn, line);
  }
  display.writeText(kLastRow, kColumn, kGoBack);
  editor.platform.present();
  // The event is discarded, so the key has no other effect, and a stopped host goes through the
  // same restoring.
  editor.platform.waitKey();
  display.memory().replace(kept);
  display.setGhosts(ghosts);
  keyboard.setTrap(trap);
}

void tellPlace(Editor& editor, std::string_view keys, std::string says) {
  editor.platform.host().showPlace({legendKeys(editor, keys), says});
  // Only a view is kept, so the pattern must outlive the place, as the legend constants do.
  editor.placeKeys = keys;
  editor.placeSays = std::move(says);
}

// Each item of the legend ("{next} one more, {previous} one less") is a line: the keys up to the
// last name in braces, then what they do.
void showPlaceCard(Editor& editor) {
  std::vector<std::string> lines;
  std::string_view pattern = editor.placeKeys;
  while (!pattern.empty()) {
    const std::size_t comma = pattern.find(", ");
    const std::string_view item = pattern.substr(0, comma);
    const std::size_t close = item.rfind('}');
    // "6 or {as-6} next slot" splits after the brace into "6 or {as-6}" and "next slot". An item
    // without braces, such as "Backspace erases", goes whole into the keys part.
    const std::size_t split = close == std::string_view::npos ? item.size() : close + 1;
    std::string_view does = item.substr(split);
    while (!does.empty() && does.front() == ' ') does.remove_prefix(1);
    lines.push_back(cardLine(editor, item.substr(0, split), does));
    pattern = comma == std::string_view::npos ? std::string_view() : pattern.substr(comma + 2);
  }
  showCard(editor, capitals(editor.placeSays), lines);
}

}  // namespace celwheel
