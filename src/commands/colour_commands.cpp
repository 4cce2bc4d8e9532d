#include "commands/colour_commands.h"

#include "toolbar/toolbar_drawing.h"

namespace celwheel {

Ending colourCommand(Editor& editor) {
  EditorState& state = editor.state;
  state.drawColor = state.drawColor + 1 > 3 ? 0 : state.drawColor + 1;
  // Refilling the swatch wipes the pointer inside it; the ending draws it again.
  drawSwatch(editor.graphics(), state.drawColor, editor.toolMode.penSize);
  return Ending::RedrawPointer;
}

Ending backgroundCommand(Editor& editor) {
  EditorState& state = editor.state;
  state.backgroundColor = state.backgroundColor + 1 > 15 ? 0 : state.backgroundColor + 1;
  editor.display().setBackground(state.backgroundColor);
  return Ending::ResumeToolbar;
}

Ending paletteCommand(Editor& editor) {
  EditorState& state = editor.state;
  // Only the lowest bit reaches the display, so keeping just that bit alternates the same way.
  state.paletteNo = (state.paletteNo + 1) & 1;
  editor.display().setPalette(state.paletteNo);
  return Ending::ResumeToolbar;
}

}  // namespace celwheel
