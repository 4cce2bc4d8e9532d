#include "commands/tools/letters_tool.h"

#include <cassert>

#include "commands/tools/cursor_moves.h"
#include "dialogs/chooser_keys.h"
#include "machine/font.h"

namespace celwheel {

namespace {

constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';

// The place after a character: 8 to the right, or the start of the next line past the cell's
// right edge, wrapping at the bottom as the cursor does.
Point nextPlace(Point at, int side) {
  at.x += side;
  if (at.x <= kEditCellInside.x2) return at;
  at = {kEditCellInside.x1, at.y + side};
  if (at.y > kEditCellInside.y2) at.y = kEditCellInside.y1;
  return at;
}

}  // namespace

ToolStep LettersTool::handleKey(Editor& editor, const KeyString& key) {
  if (moveCursor(editor, key)) return ToolStep::Handled;
  // "5" (and Enter, which stands for it) accepts what is typed, as it accepts a name.
  if (key == escKey() || key == kAcceptKey || key == KeyString(1, kEnterChar)) {
    return ToolStep::Finished;
  }
  if (key == KeyString(1, kBackspaceChar)) return takeBack(editor);
  if (key.size() == 1 && key[0] >= kFirstPrintable && key[0] <= kLastPrintable)
    return type(editor, static_cast<unsigned char>(key[0]));
  return ToolStep::Ignored;
}

ToolStep LettersTool::type(Editor& editor, unsigned char character) {
  EditorState& state = editor.state;
  Graphics& graphics = editor.graphics();
  const Point at{state.cursorX, state.cursorY};
  if (typed_.size() == kTakeBackLimit) typed_.pop_front();
  Typed& typed = typed_.emplace_back();
  typed.at = at;
  [[maybe_unused]] const bool saved =
      graphics.capture({at.x, at.y, at.x + kGlyphSide - 1, at.y + kGlyphSide - 1}, typed.under);
  assert(saved && "the block under a letter is a glyph's size");

  scratch_.clear();
  forEachGlyphPixel(kFontCp437[character], [&](int x, int y, bool set) {
    if (set) scratch_.graphics.setPixel({at.x + x, at.y + y});
  });
  glyph_.clear();
  glyph_.addDrawn(scratch_.memory);
  glyph_.paint(graphics.memory(), state.drawColor);

  const Point next = nextPlace(at, kGlyphSide);
  state.cursorX = next.x;
  state.cursorY = next.y;
  return ToolStep::Committed;
}

// The block captured before the character was drawn goes back, inside the cell only.
ToolStep LettersTool::takeBack(Editor& editor) {
  if (typed_.empty()) return ToolStep::Handled;
  const Typed& last = typed_.back();
  GraphicsMemory& picture = editor.graphics().memory();
  scratch_.copy(picture);
  scratch_.graphics.put(last.at, last.under, PutAction::Replace);
  copyCellInside(scratch_.memory, picture);
  editor.state.cursorX = last.at.x;
  editor.state.cursorY = last.at.y;
  typed_.pop_back();
  return ToolStep::Committed;
}

}  // namespace celwheel
