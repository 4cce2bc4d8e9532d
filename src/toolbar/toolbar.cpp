// The toolbar, opened by the F1 trap:
//   opening: trap off, arrow off, strip saved, toolbar drawn, pointer drawn at toolbarSlot;
//   selection loop: step keys move the pointer, "5" dispatches, Esc closes and returns to drawing;
//   dispatch: the command's Ending decides whether the loop goes on or the toolbar is left.
#include "toolbar/toolbar.h"

#include "commands/toolbar_drawing.h"
#include "commands/toolbar_screen.h"
#include "dialogs/chooser_keys.h"
#include "toolbar/command_table.h"

namespace celwheel {

int slotAfterKey(int slot, const KeyString& key) {
  return stepWithWrap(slot, key, 1, kSlotCount);
}

Ending runToolbar(Editor& editor) {
  EditorState& state = editor.state;
  Graphics& graphics = editor.graphics();
  editor.platform.keyboard().setTrap(false);
  graphics.put({state.cursorX, state.cursorY}, editor.buffers.cursorArrow, PutAction::ExclusiveOr);
  graphics.capture(kToolbarArea, editor.buffers.toolbarSave);
  drawToolbar(graphics, editor.tables, state.drawColor);
  redrawPointer(editor);

  for (;;) {
    const KeyEvent event = editor.platform.waitKey();
    if (event.quit()) return Ending::HostStopped;
    state.keyString = event.key;
    state.toolbarSlot = slotAfterKey(state.toolbarSlot, state.keyString);
    if (state.keyString == "5") {
      const Command command = commandTable()[static_cast<std::size_t>(state.toolbarSlot - 1)];
      switch (command(editor)) {
        case Ending::ResumeToolbar:
          break;
        case Ending::RedrawPointer:
          redrawPointer(editor);
          break;
        case Ending::DrawingLoop:
          return Ending::DrawingLoop;
        case Ending::FrameDrawing:
          return Ending::FrameDrawing;
        case Ending::ExitProgram:
          return Ending::ExitProgram;
        case Ending::HostStopped:
          return Ending::HostStopped;
      }
    } else if (state.keyString == escKey()) {
      closeToolbar(editor);
      return Ending::DrawingLoop;
    } else {
      putPointer(editor, state.lastToolbarSlot);
      redrawPointer(editor);
    }
  }
}

}  // namespace celwheel
