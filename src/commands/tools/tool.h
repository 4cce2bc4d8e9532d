#pragma once
// A drawing tool of tool mode. The tool drawing loop hands the active tool every key but the trap;
// the plain pen is the default tool. A tool draws nothing of its own over the picture except its
// marks (a preview by exclusive or), which the loop takes off before each key and puts back after,
// so that what the tool commits never contains them.
#include "editor/editor.h"
#include "machine/key_string.h"

namespace celwheel {

// What a key did, so the loop knows how the history sees it.
enum class ToolStep {
  Ignored,    // not a key of this tool: the loop may give it another meaning
  Handled,    // taken, the picture unchanged (a point fixed, a cursor move without plotting)
  Stroke,     // the pen plotted: one more piece of the open stroke
  Committed,  // the picture changed as one step
  Finished,   // the tool is done; the plain pen becomes active
};

// How the tool takes the pointer, which the drawing loop turns into the tool's own keys.
enum class PointerUse {
  Trace,    // a drag steps the cursor through every pixel it passes (the pen)
  Points,   // a press moves the cursor there and fixes a point ("5"); a drag moves the cursor
  Corners,  // a press fixes one corner, the release at another place the opposite one
  Place,    // a press moves the cursor there and nothing more (the letters)
};

class Tool {
 public:
  virtual ~Tool() = default;
  [[nodiscard]] virtual PointerUse pointerUse() const { return PointerUse::Points; }
  // Draws, or takes off, the tool's marks; two calls leave the picture as it was.
  virtual void toggleMarks(Editor& /*editor*/) {}
  // Called with the marks and the cursor arrow off.
  virtual ToolStep handleKey(Editor& editor, const KeyString& key) = 0;
  // The toolbar opens: whatever is half done is dropped, with the marks already off.
  virtual void abandon(Editor& /*editor*/) {}
};

}  // namespace celwheel
