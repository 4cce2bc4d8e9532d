#pragma once
#include <deque>

#include "commands/tools/cell_mask.h"
#include "commands/tools/tool.h"
#include "machine/block.h"

namespace celwheel {

// Typed letters, blanks and signs are drawn at the cursor in the 8 x 8 font in drawColor, over
// the picture (only the glyph's own pixels), and the cursor moves on by 8, to the next line at
// the cell's right edge. Digits still move the cursor, as the keypad and the digit row are one
// key; Backspace takes back the last character; Enter or Esc ends.
class LettersTool final : public Tool {
 public:
  [[nodiscard]] PointerUse pointerUse() const override { return PointerUse::Place; }
  ToolStep handleKey(Editor& editor, const KeyString& key) override;

 private:
  struct Typed {
    Point at;
    Block under{kGlyphSide, kGlyphSide};
  };
  static constexpr int kGlyphSide = 8;
  // Characters Backspace can take back; older ones stay, as a line typed long ago has been
  // looked at (undo still reaches them).
  static constexpr std::size_t kTakeBackLimit = 64;

  ToolStep type(Editor& editor, unsigned char character);
  ToolStep takeBack(Editor& editor);

  std::deque<Typed> typed_;
  Scratch scratch_;
  CellMask glyph_;
};

}  // namespace celwheel
