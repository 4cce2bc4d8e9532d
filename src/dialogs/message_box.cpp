#include "dialogs/message_box.h"

#include <string>

#include "dialogs/key_legends.h"

namespace celwheel {

namespace {
Rect withBorder(Rect inside) {
  return {inside.x1 - 1, inside.y1 - 1, inside.x2 + 1, inside.y2 + 1};
}
}  // namespace

void openMessageBox(Editor& editor, Rect inside, int border, std::string_view keys,
                    std::initializer_list<BoxText> texts) {
  editor.graphics().capture(withBorder(inside), editor.buffers.msgBoxSave);
  editor.graphics().framedBox(inside, 0, border);
  std::string says;
  for (const BoxText& t : texts) {
    editor.display().writeText(t.row, t.column, t.text);
    says += says.empty() ? "" : " ";
    says += t.text;
  }
  editor.platform.host().showPlace({keys, says});
}

void closeMessageBox(Editor& editor, Rect inside) {
  editor.graphics().put(withBorder(inside).topLeft(), editor.buffers.msgBoxSave,
                        PutAction::Replace);
}

bool showTimedMessageBox(Editor& editor, Rect inside, int border,
                         std::initializer_list<BoxText> texts) {
  openMessageBox(editor, inside, border, kTimedBoxKeys, texts);
  const bool running = editor.platform.delaySteps(kMessageDelaySteps);
  closeMessageBox(editor, inside);
  return running;
}

}  // namespace celwheel
