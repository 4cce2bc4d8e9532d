/*
 * Draws framed boxes over the screen and removes them by putting back the block captured
 * beforehand. Opening captures first, then draws the frame and texts, then tells the host the
 * place; closing must be given the same buffer and rectangle. The plain versions share the one
 * msgBoxSave buffer, so a second box opened through them would overwrite the first one's saved
 * screen.
 */
#include "dialogs/message_box.h"

#include <string>

#include "dialogs/key_card.h"
#include "dialogs/key_legends.h"
#include "layout/dialog_geometry.h"

namespace celwheel {

void openMessageBoxOver(Editor& editor, Block& save, Rect inside, int border, std::string_view keys,
                        std::initializer_list<BoxText> texts) {
  // A box larger than the block under it is not drawn: closing it could not take it away again.
  if (!editor.graphics().capture(withBorder(inside), save)) return;
  editor.graphics().framedBox(inside, 0, border);
  std::string says;
  for (const BoxText& t : texts) {
    editor.display().writeText(t.row, t.column, t.text);
    // Lines are joined by one blank, so the host gets "The Disk Is Full Animation Not Saved" as
    // one sentence.
    says += says.empty() ? "" : " ";
    says += t.text;
  }
  tellPlace(editor, keys, std::string(says));
}

void showBoxValue(Editor& editor, std::string_view keys, std::string_view label,
                  std::string_view value) {
  // Values are padded to their field on the screen; the host gets the value alone.
  const auto first = value.find_first_not_of(' ');
  // Blanks are cut at both ends only: " 12 " becomes "12", and a value of nothing but blanks
  // becomes empty.
  value = first == std::string_view::npos
              ? std::string_view()
              : value.substr(first, value.find_last_not_of(' ') - first + 1);
  std::string says(label);
  says += ' ';
  says += value;
  tellPlace(editor, keys, std::string(says));
}

void closeMessageBoxOver(Editor& editor, const Block& save, Rect inside) {
  // The block goes back at the border's corner, one pixel outside `inside`, because that is where
  // the capture began.
  editor.graphics().put(withBorder(inside).topLeft(), save, PutAction::Replace);
}

void openMessageBox(Editor& editor, Rect inside, int border, std::string_view keys,
                    std::initializer_list<BoxText> texts) {
  openMessageBoxOver(editor, editor.buffers.msgBoxSave, inside, border, keys, texts);
}

void closeMessageBox(Editor& editor, Rect inside) {
  closeMessageBoxOver(editor, editor.buffers.msgBoxSave, inside);
}

WaitEnd showTimedMessageBox(Editor& editor, Rect inside, int border,
                            std::initializer_list<BoxText> texts) {
  openMessageBox(editor, inside, border, kTimedBoxKeys, texts);
  // The wait's result is held until the box is closed, so the caller can still learn how it ended.
  const WaitEnd waited = editor.platform.delaySteps(kMessageDelaySteps);
  closeMessageBox(editor, inside);
  return waited;
}

}  // namespace celwheel
