#pragma once
// What the picture went through: the steps that undo and redo walk (tool mode), and what the
// journal keeps so that unsaved work survives a crash (both modes). The drawing loops report here
// whenever the picture is clean, with no cursor arrow, preview, toolbar or box on it.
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
  void begin(const GraphicsMemory& picture, UndoKeeping keeping);

  // What changed in `picture` since the last report becomes part of the open stroke or a new step.
  void settle(const GraphicsMemory& picture, StepKind kind);
  // Any key but a pen move, or the toolbar opening, ends the open stroke.
  void breakStroke();

  // Puts `picture` back as it was before the last step, or after the step last undone; false when
  // there is none. A change not yet reported becomes a step of its own first.
  bool undo(GraphicsMemory& picture);
  bool redo(GraphicsMemory& picture);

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
  void flushJournal() { journal_.flush(); }
  // The run ends: a journal with nothing unsaved is removed.
  void endJournal();

  // The history a journal holds, replayed; nullopt when its records do not fit together. The
  // steps are kept whatever the mode; keepOnly() drops them for the classic program.
  static std::optional<History> replay(const DecodedJournal& journal);
  void keepOnly(UndoKeeping keeping);

  [[nodiscard]] const UndoSteps& steps() const { return steps_; }
  // The picture as last reported, undo and redo included.
  [[nodiscard]] const ImageBytes& settled() const { return settled_; }

 private:
  void closeStroke();
  void afterChange();
  void pictureChanged() { unsaved_ = settled_ != cleanPicture_; }
  [[nodiscard]] JournalBase base() const;

  UndoKeeping keeping_ = UndoKeeping::Kept;
  ImageBytes settled_{};
  ImageBytes strokeStart_{};  // the picture before the open stroke
  bool strokeOpen_ = false;
  UndoSteps steps_;

  ImageBytes cleanPicture_{};
  bool unsaved_ = false;
  std::string name_;
  ChangeRuns runs_;                          // the last change, kept for its storage
  std::optional<std::string> cleanPending_;  // a save or load the next report completes
  std::optional<std::pair<std::string, bool>> titleShown_;

  JournalWriter journal_;
};

}  // namespace celwheel
