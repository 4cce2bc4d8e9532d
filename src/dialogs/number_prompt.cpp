#include "dialogs/number_prompt.h"

#include "dialogs/chooser_keys.h"
#include "dialogs/message_box.h"

namespace celwheel {

std::string promptValueText(int value, int width) {
  std::string text(1, ' ');
  text += std::to_string(value);
  if (width >= 0 && text.size() > static_cast<std::size_t>(width)) {
    text.resize(static_cast<std::size_t>(width));
  }
  return text;
}

int promptValueAfterKey(int value, const KeyString& key, int low, int high) {
  return stepWithWrap(value, key, low, high);
}

PromptResult runNumberPrompt(Editor& editor, int& field, const NumberPrompt& prompt) {
  EditorState& state = editor.state;
  Display& display = editor.display();
  openMessageBox(editor, prompt.inside, kBoxBorder,
                 {{kPromptRow, kPromptLabelColumn, prompt.label}});
  const int entryValue = field;
  const std::string blanks(static_cast<std::size_t>(prompt.valueWidth), ' ');
  for (;;) {
    display.writeText(kPromptRow, prompt.valueColumn, promptValueText(field, prompt.valueWidth));
    const KeyEvent event = editor.platform.waitKey();
    if (event.quit()) return PromptResult::HostStopped;
    state.keyString = event.key;
    display.writeText(kPromptRow, prompt.valueColumn, blanks);
    field = promptValueAfterKey(field, state.keyString, prompt.low, prompt.high);
    if (state.keyString == "5") break;
    if (state.keyString == escKey()) {
      field = entryValue;
      break;
    }
  }
  closeMessageBox(editor, prompt.inside);
  return state.keyString == "5" ? PromptResult::Accepted : PromptResult::Cancelled;
}

}  // namespace celwheel
