// The toolbar, opened by the F1 trap:
//   opening: trap off, arrow off, strip saved, toolbar drawn, pointer drawn at toolbarSlot;
//   selection loop (a chooser over the slots): step keys move the pointer, "5" dispatches, Esc
//   closes and returns to drawing;
//   dispatch: the command's Ending decides whether the loop goes on or the toolbar is left.
#include "session/toolbar_loop.h"

#include <cassert>

#include "commands/tools/tool_table.h"
#include "dialogs/chooser.h"
#include "dialogs/chooser_keys.h"
#include "dialogs/key_card.h"
#include "dialogs/key_legends.h"
#include "layout/dialog_geometry.h"
#include "session/key_cards.h"
#include "session/slot_table.h"
#include "toolbar/toolbar_drawing.h"
#include "toolbar/toolbar_screen.h"

namespace celwheel {

int slotAfterKey(int slot, const KeyString& key, bool byRows) {
  if (byRows && (key == "8" || key == "2")) {
    // The grid's rows wrap as the slots do: down from the last row is the first.
    const int moved = slot + (key == "2" ? kToolbarColumns : -kToolbarColumns);
    return (moved - 1 + kSlotCount) % kSlotCount + 1;
  }
  return stepWithWrap(slot, key, 1, kSlotCount);
}

Ending runToolbar(Editor& editor) {
  EditorState& state = editor.state;
  Graphics& graphics = editor.graphics();
  editor.platform.keyboard().setTrap(false);
  graphics.put({state.cursorX, state.cursorY}, editor.buffers.cursorArrow, PutAction::ExclusiveOr);
  [[maybe_unused]] const bool saved = graphics.capture(kToolbarArea, editor.buffers.toolbarSave);
  assert(saved && "the toolbar's buffer is sized from its area");
  drawToolbar(graphics, editor.tables, state.drawColor, activeToolSlot(editor.toolMode),
              editor.toolMode.penSize);
  redrawPointer(editor);
  const auto showSlot = [&] {
    tellPlace(editor, editor.rules().toolbarRowsUpDown ? kToolbarRowKeys : kToolbarKeys,
              slotLegend(editor, state.toolbarSlot));
  };
  showSlot();

  // "5" dispatches and the loop goes on unless the command leaves the toolbar; any other key that
  // is not Esc takes the pointer off where it was last drawn and draws it at toolbarSlot.
  Ending left = Ending::DrawingLoop;
  const Chooser selection{
      .step =
          [&](int slot, const KeyString& key) {
            return slotAfterKey(slot, key, editor.rules().toolbarRowsUpDown);
          },
      .show =
          [&](int) {
            putPointer(editor, state.lastToolbarSlot);
            redrawPointer(editor);
            showSlot();
          },
      .showAtOpen = false,
      .restoreOnCancel = false,
      .accept =
          [&](int slot) {
            const Command command = commandFor(editor, slot);
            const Ending ending = command(editor);
            if (ending == Ending::ResumeToolbar || ending == Ending::RedrawPointer) showSlot();
            switch (ending) {
              case Ending::ResumeToolbar:
                return false;
              case Ending::RedrawPointer:
                redrawPointer(editor);
                return false;
              case Ending::DrawingLoop:
              case Ending::FrameDrawing:
              case Ending::ExitProgram:
              case Ending::HostStopped:
                left = ending;
                return true;
            }
            return false;
          },
      .pointed = [](Point at, int) { return toolbarSlotAt(at); },
      .pressElsewhereCancels = true,
      .card = [&] { showKeyCard(editor, KeyCardPlace::Toolbar); },
  };
  switch (runChooser(editor, state.toolbarSlot, selection)) {
    case DialogOutcome::Accepted:
      return left;
    case DialogOutcome::Cancelled:
      closeToolbar(editor);
      return Ending::DrawingLoop;
    case DialogOutcome::HostStopped:
      break;
  }
  return Ending::HostStopped;
}

}  // namespace celwheel
