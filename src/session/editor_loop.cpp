// The program from start to end: the title, the work screen, then the drawing loop and the
// toolbar in turn, following how each toolbar use ends. A file named on the command line is opened
// on the work screen first.
#include "session/editor_loop.h"

#include "commands/disk/load_animation.h"
#include "editor/work_screen.h"
#include "session/drawing_loop.h"
#include "session/title_screen.h"
#include "session/toolbar_loop.h"

namespace celwheel {

RunEnd runEditor(Editor& editor, const std::string& openFile) {
  if (!showTitleScreen(editor)) return RunEnd::HostStopped;
  setUpWorkScreen(editor);
  editor.history.begin(editor.graphics().memory(),
                       editor.mode == EditorMode::Tools ? UndoKeeping::Kept : UndoKeeping::None);
  if (!openFile.empty()) {
    CurrentDirectoryFiles files;
    if (!openAnimationFile(editor, files, openFile)) return RunEnd::HostStopped;
  }
  for (;;) {
    if (runDrawingLoop(editor) == DrawingExit::HostStopped) return RunEnd::HostStopped;
    switch (runToolbar(editor)) {
      case Ending::FrameDrawing:
        drawFrames(editor);
        break;
      case Ending::ExitProgram:
        return RunEnd::ExitCommand;
      case Ending::HostStopped:
        return RunEnd::HostStopped;
      case Ending::DrawingLoop:
      case Ending::ResumeToolbar:
      case Ending::RedrawPointer:
        break;
    }
  }
}

}  // namespace celwheel
