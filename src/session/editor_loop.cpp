// The program from start to end: the title, the work screen, the offer of work an earlier run
// left unsaved, then the drawing loop and the toolbar in turn, following how each toolbar use
// ends. A file named on the command line is opened on the work screen first, unless unsaved work
// was restored instead.
#include "session/editor_loop.h"

#include "commands/disk/load_animation.h"
#include "editor/editor_place.h"
#include "editor/work_screen.h"
#include "io/standard_error.h"
#include "session/drawing_loop.h"
#include "session/journal_restore.h"
#include "session/leave_question.h"
#include "session/title_screen.h"
#include "session/toolbar_loop.h"

namespace celwheel {

namespace {

RunEnd runSession(Editor& editor) {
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

// The journal of this run, holding the history as it now is; nullptr (after a note) when it cannot
// be kept.
std::unique_ptr<JournalStore> startJournal(Editor& editor, JournalShelf& journals) {
  Result<std::unique_ptr<JournalStore>> started =
      journals.startStore(editor.history.journalStart(journals.workFolder()));
  if (!started) {
    writeStandardError("celwheel: no journal (" + started.problem().text +
                       "); unsaved work is not kept against a crash\n");
    return nullptr;
  }
  std::unique_ptr<JournalStore> journal = std::move(started).value();
  editor.history.keepJournal(*journal, journals.workFolder());
  editor.platform.beforeWaiting = [&editor] {
    editor.history.notePlace(placeOf(editor));
    editor.history.flushJournal();
  };
  return journal;
}

}  // namespace

RunEnd runEditor(Editor& editor, const std::string& openFile, JournalShelf* journals) {
  // Read at every event, so a mode switched mid-session is followed at once.
  editor.platform.keyboard().setPointerGate([&editor] { return editor.rules().takesPointer; });
  struct GateOff {
    Keyboard& keyboard;
    ~GateOff() { keyboard.setPointerGate({}); }
  } gateOff{editor.platform.keyboard()};
  if (showTitleScreen(editor) == WaitEnd::HostStopped) return RunEnd::HostStopped;
  setUpWorkScreen(editor);
  editor.history.begin(editor.graphics().memory(), editor.undoKeeping(), placeOf(editor));
  editor.history.onTitleChange = [&editor](std::string_view name, bool changed) {
    editor.platform.host().showTitle(name, changed);
  };
  askBeforeLeaving(editor);
  std::unique_ptr<JournalStore> journal;
  bool restored = false;
  if (journals != nullptr) {
    Restore offered = offerRestore(editor, *journals);
    switch (offered.outcome) {
      case RestoreOutcome::HostStopped:
        return RunEnd::HostStopped;
      case RestoreOutcome::Restored:
        restored = true;
        break;
      case RestoreOutcome::NothingRestored:
        break;
    }
    journal = startJournal(editor, *journals);
    // Until this run's journal holds the restored work, the old one stays.
    if (offered.taken && journal) offered.taken->remove();
  }
  RunEnd end = RunEnd::HostStopped;
  if (restored || openFile.empty() ||
      openAnimationFile(editor, editor.files(), openFile) == WaitEnd::Waited) {
    end = runSession(editor);
  }
  editor.platform.beforeWaiting = nullptr;
  editor.history.endJournal();
  return end;
}

}  // namespace celwheel
