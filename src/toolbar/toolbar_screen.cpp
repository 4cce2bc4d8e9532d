/*
 * Puts the toolbar's arrow on and off by exclusive or, and restores the strip that runToolbar
 * saved.
 */
#include "toolbar/toolbar_screen.h"

#include "toolbar/toolbar_drawing.h"

namespace celwheel {

void putPointer(Editor& editor, int slot) {
  editor.graphics().put(editor.tables.slot(slot), editor.buffers.cursorArrow,
                        PutAction::ExclusiveOr);
}

void closeToolbar(Editor& editor) {
  editor.graphics().put(kToolbarArea.topLeft(), editor.buffers.toolbarSave, PutAction::Replace);
}

void redrawPointer(Editor& editor) {
  putPointer(editor, editor.state.toolbarSlot);
  // The selection loop erases the arrow at this slot before it draws the next.
  editor.state.lastToolbarSlot = editor.state.toolbarSlot;
}

}  // namespace celwheel
