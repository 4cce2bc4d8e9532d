/*
 * Runs a number prompt by describing it to the general chooser as callbacks: how a key changes the
 * value, how to erase it and how to show it. The chooser works directly on the caller's field,
 * while the mode's leap decides both the legend and whether 3 and 9 do anything.
 */
#include "dialogs/number_prompt.h"

#include "dialogs/chooser.h"
#include "dialogs/chooser_keys.h"
#include "dialogs/key_legends.h"
#include "dialogs/message_box.h"

namespace celwheel {

std::string promptValueText(int value, int width) {
  std::string text(1, ' ');
  text += std::to_string(value);
  // The leading blank counts towards the width: at width 3, 12 fits as " 12" but 100 is cut to "
  // 10". A negative width cuts nothing.
  if (width >= 0 && text.size() > static_cast<std::size_t>(width)) {
    text.resize(static_cast<std::size_t>(width));
  }
  return text;
}

int promptValueAfterKey(int value, const KeyString& key, int low, int high, int leap) {
  // With a leap of 10, "3" turns 20 into 30 and "9" turns it into 10. With a leap of 0 both keys
  // fall through to the single-step rule.
  if (leap > 0 && (key == "9" || key == "3")) {
    return wrapInto(value + (key == "3" ? leap : -leap), low, high);
  }
  return stepWithWrap(value, key, low, high);
}

DialogOutcome runNumberPrompt(Editor& editor, int& field, const NumberPrompt& prompt) {
  Display& display = editor.display();
  const std::string_view keys =
      editor.rules().promptLeap > 0 ? kLeapingNumberPromptKeys : kNumberPromptKeys;
  openMessageBox(editor, prompt.inside, kBoxBorder, keys,
                 {{kBoxTextRow, kPromptLabelColumn, prompt.label}});
  // As wide as the field, so erasing covers every character shown; valueWidth must not be
  // negative, as it becomes an unsigned length.
  const std::string blanks(static_cast<std::size_t>(prompt.valueWidth), ' ');
  const Chooser chooser{
      .step =
          [&](int value, const KeyString& key) {
            return promptValueAfterKey(value, key, prompt.low, prompt.high,
                                       editor.rules().promptLeap);
          },
      .erase = [&](int) { display.writeText(kBoxTextRow, prompt.valueColumn, blanks); },
      .show =
          [&](int value) {
            const std::string shown = promptValueText(value, prompt.valueWidth);
            display.writeText(kBoxTextRow, prompt.valueColumn, shown);
            showBoxValue(editor, keys, prompt.label, shown);
          },
      .pointed = pickShownValueInside(prompt.inside),
  };
  const DialogOutcome outcome = runChooser(editor, field, chooser);
  if (outcome != DialogOutcome::HostStopped) closeMessageBox(editor, prompt.inside);
  return outcome;
}

}  // namespace celwheel
