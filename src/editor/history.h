#pragma once
// What the picture went through: the steps that undo and redo walk (tool mode), and what the
// journal keeps so that unsaved work survives a crash (both modes). The drawing loops report here
// whenever the picture is clean, with no cursor arrow, preview, toolbar or box on it, and with
// where the editor stands (its place): a step keeps the panels it moved, so undo puts them back,
// and the journal keeps the cursor and the pen, so a restore puts them back.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editor/journal_writer.h"
#include "editor/undo_steps.h"
#include "formats/journal_records.h"
#include "machine/graphics_memory.h"

namespace celwheel {

// How a change joins the history: pen moves in a row form one stroke; anything else is a step of
// its own (DROP, LIFT, CLR, a load, a tool's commit).
enum class StepKind { Stroke, Whole };

// Whether changes become undo steps: tool mode keeps them, the classic program has no undo.
enum class UndoKeeping { Kept, None };

class History {
 public:
  // The picture every undo leads back to, with nothing done yet and nothing unsaved.
  void begin(const GraphicsMemory& picture, UndoKeeping keeping, const JournalPlace& place = {});

  // What changed in `picture` since the last report becomes part of the open stroke or a new step;
  // a new step keeps the panels of the place before it and of `place`.
  void settle(const GraphicsMemory& picture, StepKind kind, const JournalPlace& place);
  // The same where the place has not changed since the last report.
  void settle(const GraphicsMemory& picture, StepKind kind) { settle(picture, kind, place_); }
  // The editor stands at `place`; only the journal hears of it.
  void notePlace(const JournalPlace& place);
  // Any key but a pen move, or the toolbar opening, ends the open stroke.
  void breakStroke();

  // Puts `picture` back as it was before the last step, or after the step last undone, and the
  // panels of `place` as they were then; false when there is none. A change not yet reported
  // becomes a step of its own first.
  bool undo(GraphicsMemory& picture, JournalPlace& place);
  bool redo(GraphicsMemory& picture, JournalPlace& place);
  bool undo(GraphicsMemory& picture) {
    JournalPlace place = place_;
    return undo(picture, place);
  }
  bool redo(GraphicsMemory& picture) {
    JournalPlace place = place_;
    return redo(picture, place);
  }

  // The animation `name` was just saved or loaded: the picture the next report brings is what the
  // files hold.
  void markClean(std::string_view name);
  // The picture differs from the one last saved or loaded (or from the start, before that).
  [[nodiscard]] bool unsaved() const { return unsaved_; }
  // The name last saved or loaded; empty before that.
  [[nodiscard]] const std::string& name() const { return name_; }
  // Told the name and whether anything is unsaved whenever either changes.
  std::function<void(std::string_view name, bool unsaved)> onTitleChange;

  // From now on every change also goes to `store`, which holds journalStart()'s bytes.
  void keepJournal(JournalStore& store, std::string_view workFolder);
  [[nodiscard]] JournalBytes journalStart(std::string_view workFolder) const;
  // The program is about to wait for a key: what the keys before it did goes to the journal.
  // A journal that stopped is tried again now and then, from a new base.
  void flushJournal();
  // The run ends: a journal with nothing unsaved is removed.
  void endJournal();

  // The history a journal holds, replayed; nullopt when its records do not fit together. The
  // steps are kept whatever the mode; keepOnly() drops them for the classic program. A journal of
  // the first version, which kept no place, takes `unknownPlace`.
  static std::optional<History> replay(const DecodedJournal& journal,
                                       const JournalPlace& unknownPlace = {});
  void keepOnly(UndoKeeping keeping);

  [[nodiscard]] const UndoSteps& steps() const { return steps_; }
  // The picture as last reported, undo and redo included.
  [[nodiscard]] const ImageBytes& settled() const { return settled_; }
  // Where the editor stood at the last report, undo and redo included.
  [[nodiscard]] const JournalPlace& place() const { return place_; }

 private:
  enum class Walk { Undo, Redo };
  bool walk(Walk way, GraphicsMemory& picture, JournalPlace& place);
  [[nodiscard]] std::optional<StepMarks> marks(const PanelMarks& before,
                                               const PanelMarks& after) const;
  void closeStroke();
  void afterChange();
  void pictureChanged() { unsaved_ = settled_ != cleanPicture_; }
  [[nodiscard]] JournalBase base() const;

  UndoKeeping keeping_ = UndoKeeping::Kept;
  ImageBytes settled_{};
  ImageBytes strokeStart_{};  // the picture before the open stroke
  bool strokeOpen_ = false;
  PanelMarks strokePanels_;  // the panels before the open stroke
  UndoSteps steps_;
  // The place last told, and its panels as the last change of the picture left them, so that a
  // step's panels never depend on when the program waited for a key, and a replay finds them.
  JournalPlace place_;
  PanelMarks settledPanels_;
  bool marksKept_ = true;  // false while a journal of the first version is replayed

  ImageBytes cleanPicture_{};
  bool unsaved_ = false;
  std::string name_;
  ChangeRuns runs_;                          // the last change, kept for its storage
  std::optional<std::string> cleanPending_;  // a save or load the next report completes
  std::optional<std::pair<std::string, bool>> titleShown_;

  JournalWriter journal_;
};

}  // namespace celwheel
