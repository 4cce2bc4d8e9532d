#pragma once
// What the picture went through: the steps that undo and redo walk (tool mode), and what the
// journal keeps so that unsaved work survives a crash (both modes). The drawing loops report here
// whenever the picture is clean, with no cursor arrow, preview, toolbar or box on it.
#include <cstddef>

#include "editor/undo_steps.h"
#include "machine/graphics_memory.h"

namespace celwheel {

// How a change joins the history: pen moves in a row form one stroke; anything else is a step of
// its own (DROP, LIFT, CLR, a load, a tool's commit).
enum class StepKind { Stroke, Whole };

// Whether changes become undo steps: tool mode keeps them, the classic program has no undo.
enum class UndoKeeping { Kept, None };

class History {
 public:
  // The picture every undo leads back to, with nothing done yet.
  void begin(const GraphicsMemory& picture, UndoKeeping keeping);

  // What changed in `picture` since the last report becomes part of the open stroke or a new step.
  void settle(const GraphicsMemory& picture, StepKind kind);
  // Any key but a pen move, or the toolbar opening, ends the open stroke.
  void breakStroke();

  // Puts `picture` back as it was before the last step, or after the step last undone; false when
  // there is none. A change not yet reported becomes a step of its own first.
  bool undo(GraphicsMemory& picture);
  bool redo(GraphicsMemory& picture);

  [[nodiscard]] const UndoSteps& steps() const { return steps_; }
  // The picture as last reported, undo and redo included.
  [[nodiscard]] const ImageBytes& settled() const { return settled_; }

 private:
  void closeStroke();

  UndoKeeping keeping_ = UndoKeeping::Kept;
  ImageBytes settled_{};
  ImageBytes strokeStart_{};  // the picture before the open stroke
  bool strokeOpen_ = false;
  UndoSteps steps_;
};

}  // namespace celwheel
