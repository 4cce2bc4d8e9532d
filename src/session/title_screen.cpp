#include "session/title_screen.h"

namespace celwheel {

namespace {
struct TitleLastLine {
  int column;
  const char* text;
};
constexpr TitleLastLine kCreditLine{11, "Keypad draws, F1 for tools"};
// Tool mode names its help key too.
constexpr TitleLastLine kToolModeLine{5, "Keypad draws, F1 tools, F2 help"};
}  // namespace

WaitEnd showTitleScreen(Editor& editor) {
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
  const TitleLastLine& last = editor.rules().titleNamesHelpKey ? kToolModeLine : kCreditLine;
  display.writeText(23, last.column, last.text);

  const KeyEvent key = editor.platform.waitKey();
  if (key.quit()) return WaitEnd::HostStopped;
  editor.state.keyString = key.key;
  return WaitEnd::Waited;
}

}  // namespace celwheel
