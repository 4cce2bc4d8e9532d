#include "session/title_screen.h"

namespace celwheel {

namespace {
constexpr char kCreditLine[] = "Keypad draws, F1 for tools";
}  // namespace

bool showTitleScreen(Editor& editor) {
  Display& display = editor.display();
  display.setTextMode(40);
  display.text().setCursorVisible(false);
  display.text().setColours(7, 0);
  display.clearScreen();
  // No function key is trapped and none inserts text; only the drawing loop switches F1's trap on.
  // (Function keys insert no text on this keyboard; F1 is the only key with a trap.)
  editor.platform.keyboard().setTrap(false);

  editor.state = EditorState{};
  for (int i = 1; i <= 3; ++i) display.writeText(10 + i, 10, editor.tables.titleLine(i));
  display.writeText(23, 11, kCreditLine);

  const KeyEvent key = editor.platform.waitKey();
  if (key.quit()) return false;
  editor.state.keyString = key.key;
  return true;
}

}  // namespace celwheel
