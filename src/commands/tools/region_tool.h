#pragma once
#include "commands/tools/cell_mask.h"
#include "commands/tools/tool.h"
#include "layout/screen_layout.h"
#include "machine/block.h"

namespace celwheel {

enum class RegionAction { Copy, Move, Mirror };

// Two corners, fixed with "5", mark a region of the edit cell (the box between them shows by
// exclusive or). For copy and move the region then follows the cursor, keeping the place where
// it was taken hold of, and each "5" stamps it (a move's first stamp leaves colour 0 where the
// region was); Esc lets go. For mirror, "4"/"6" flip it left-right, "8"/"2" top-bottom, "5"
// puts it down so and Esc leaves it as it was. Esc with nothing marked ends the tool.
class RegionTool final : public Tool {
 public:
  explicit RegionTool(RegionAction action) : action_(action) {}

  // Corners while marking; once a region is held a press stamps it, while mirrored puts it down.
  [[nodiscard]] PointerUse pointerUse() const override {
    return phase_ == Phase::Marking ? PointerUse::Corners : PointerUse::Points;
  }
  void toggleMarks(Editor& editor) override;
  ToolStep handleKey(Editor& editor, const KeyString& key) override;
  void abandon(Editor& editor) override;

 private:
  enum class Phase { Marking, Holding, Mirroring };

  ToolStep mark(Editor& editor, const KeyString& key);
  ToolStep hold(Editor& editor, const KeyString& key);
  ToolStep mirror(Editor& editor, const KeyString& key);
  void letGo();
  // Where the region lands now: the cursor for a held one, its own place for a mirrored one.
  [[nodiscard]] Point landing(const EditorState& state) const;
  // The picture with the region put down where it lands now, in scratch_.
  void putDown(const GraphicsMemory& picture, Point at);
  void computeMarks(const GraphicsMemory& picture, const EditorState& state);
  void flip(int dx, int dy);

  RegionAction action_;
  Phase phase_ = Phase::Marking;
  bool cornerFixed_ = false;
  Point corner_{};
  Rect region_{};
  Point grip_{};  // the cursor's offset from the region's top-left while it is held
  bool stamped_ = false;
  bool flippedX_ = false;
  bool flippedY_ = false;
  Block taken_{kCellSize, kCellSize};
  Block shown_{kCellSize, kCellSize};  // taken_ as flipped so far
  bool marksOn_ = false;
  Scratch scratch_;
  Scratch frame_;
  CellMask marks_;
};

}  // namespace celwheel
