/*
 * Moves the editor's cursor, pen, colour and panel marks to and from a JournalPlace, and ties them
 * to the history's steps. settleHistory hands over the current place with the screen; undoStep and
 * redoStep bring back the screen and the panel marks only.
 */
#include "editor/editor_place.h"

#include "layout/screen_layout.h"

namespace celwheel {

namespace {

constexpr bool between(int value, int low, int high) {
  return value >= low && value <= high;
}

// The cursor never leaves the edit cell; the rest are what the commands ever set.
bool fits(const JournalPlace& place) {
  // The copied panel may be 0, but the picked one starts at 1.
  return kEditCellInside.contains({place.cursorX, place.cursorY}) && between(place.penDown, 0, 1) &&
         between(place.drawColor, 0, 3) && between(place.penSize, 1, kLargestPen) &&
         between(place.panels.picked, 1, kPanelCount) &&
         between(place.panels.copied, 0, kPanelCount);
}

void putPanels(Editor& editor, const PanelMarks& panels) {
  editor.state.pickedPanel = panels.picked;
  editor.toolMode.lastCopiedPanel = panels.copied;
}

}  // namespace

JournalPlace placeOf(const Editor& editor) {
  const EditorState& state = editor.state;
  return {
      .cursorX = state.cursorX,
      .cursorY = state.cursorY,
      .penDown = state.penDown,
      .drawColor = state.drawColor,
      .penSize = editor.toolMode.penSize,
      .panels = {state.pickedPanel, editor.toolMode.lastCopiedPanel},
  };
}

bool putPlace(Editor& editor, const JournalPlace& place) {
  // The whole place is checked before anything is written, so a refused one leaves the editor as
  // it was.
  if (!fits(place)) return false;
  EditorState& state = editor.state;
  state.cursorX = place.cursorX;
  state.cursorY = place.cursorY;
  state.penDown = place.penDown;
  state.drawColor = place.drawColor;
  editor.toolMode.penSize = place.penSize;
  putPanels(editor, place.panels);
  return true;
}

void settleHistory(Editor& editor, StepKind kind) {
  editor.history.settle(editor.graphics().memory(), kind, placeOf(editor));
}

bool undoStep(Editor& editor) {
  JournalPlace place = placeOf(editor);
  if (!editor.history.undo(editor.graphics().memory(), place)) return false;
  // Cursor, pen and colour are deliberately not taken from `place`, so undoing does not move the
  // user's pen.
  putPanels(editor, place.panels);
  return true;
}

bool redoStep(Editor& editor) {
  JournalPlace place = placeOf(editor);
  // When the history has nothing to give, the panel marks stay untouched and the caller gets
  // false.
  if (!editor.history.redo(editor.graphics().memory(), place)) return false;
  putPanels(editor, place.panels);
  return true;
}

}  // namespace celwheel
