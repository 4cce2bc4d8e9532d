#include "commands/panel_commands.h"

#include "commands/panel_picker.h"
#include "editor/work_screen.h"

namespace celwheel {

namespace {

enum class Direction { EditCellToPanel, PanelToEditCell };

// The copy itself, with the panel picked. The cursor arrow is off the screen here, so it is never
// part of the copy.
Ending copyPicked(Editor& editor, Direction direction) {
  const Rect panel = panelInside(editor.tables, editor.state.pickedPanel);
  const Rect from = direction == Direction::EditCellToPanel ? kEditCellInside : panel;
  const Rect to = direction == Direction::EditCellToPanel ? panel : kEditCellInside;
  Block& buffer = editor.buffers.copyBuffer;
  if (editor.graphics().capture(from, buffer))
    editor.graphics().put(to.topLeft(), buffer, PutAction::Replace);
  editor.toolMode.lastCopiedPanel = editor.state.pickedPanel;
  // Frame after frame: the next drop goes into the next panel.
  if (direction == Direction::EditCellToPanel && editor.rules().pickerMovesOnAfterDrop) {
    editor.state.pickedPanel = editor.state.pickedPanel % kPanelCount + 1;
  }
  return Ending::DrawingLoop;
}

Ending copyBetween(Editor& editor, Direction direction) {
  const DialogOutcome picked = pickPanel(editor);
  if (picked != DialogOutcome::Accepted) return endingUnlessStopped(picked, Ending::DrawingLoop);
  return copyPicked(editor, direction);
}

}  // namespace

Ending dropCommand(Editor& editor) {
  return copyBetween(editor, Direction::EditCellToPanel);
}
Ending liftCommand(Editor& editor) {
  return copyBetween(editor, Direction::PanelToEditCell);
}

// The picker's answers given: "5" on the panel it would open on, or one step back ("8") and "5".
Ending dropIntoNextPanel(Editor& editor) {
  return copyPicked(editor, Direction::EditCellToPanel);
}
Ending liftPanelBefore(Editor& editor) {
  editor.state.pickedPanel = panelAfterKey(editor.state.pickedPanel, "8");
  return copyPicked(editor, Direction::PanelToEditCell);
}

}  // namespace celwheel
