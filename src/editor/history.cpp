/*
 * Turns successive reports of the whole picture into undo steps and journal records. Each report
 * is compared with settled_, the bytes as of the report before it, and the runs that differ feed
 * the open stroke or a new step, then the journal, then settled_ itself. Undo and redo settle what
 * is still unreported, walk steps_ over settled_ and copy the result out. A replay drives a fresh
 * History through these same calls from decoded records, so a change to how steps are cut also
 * changes what old journals restore.
 */
#include "editor/history.h"

namespace celwheel {

void History::begin(const GraphicsMemory& picture, UndoKeeping keeping, const JournalPlace& place) {
  keeping_ = keeping;
  place_ = place;
  settledPanels_ = place.panels;
  settled_ = picture.bytes();
  strokeOpen_ = false;
  steps_.clear();
  cleanPicture_ = settled_;
  unsaved_ = false;
  name_.clear();
  cleanPending_.reset();
  afterChange();
}

// One pass over the memory finds what changed; the rest works on those runs alone, so a key
// costs little more than that pass.
void History::settle(const GraphicsMemory& picture, StepKind kind, const JournalPlace& place) {
  const ImageBytes& now = picture.bytes();
  runs_.clear();
  encodeChanges(settled_, now, RunBytes::After, runs_);
  // Read before settledPanels_ moves on. Closing a stroke below also still needs the old
  // settledPanels_, as the panels that stroke ended with.
  const PanelMarks before = settledPanels_;
  // A stroke moves no panels, so that its step keeps the panels it started with.
  if (!runs_.empty() && (kind == StepKind::Whole || place.panels != before)) closeStroke();
  // Before the change, so that a replay knows the place the change leads to.
  notePlace(place);
  // A report without picture changes makes no step and leaves settledPanels_ alone. If the panels
  // go from A to B without drawing, the next whole step therefore still records A before and B
  // after.
  if (!runs_.empty()) {
    settledPanels_ = place.panels;
    if (kind == StepKind::Stroke) {
      const bool starts = !strokeOpen_;
      if (starts) {
        // The stroke's change is not applied to settled_ yet, so this is the picture undo has to
        // return to.
        strokeStart_ = settled_;
        strokePanels_ = before;
        strokeOpen_ = true;
      }
      journal_.change(starts ? ChangeKind::StrokeStart : ChangeKind::StrokeMore, runs_);
    } else {
      // The step needs both pictures, so it is pushed while settled_ still holds the old one.
      if (keeping_ == UndoKeeping::Kept) steps_.push(settled_, now, marks(before, place.panels));
      journal_.change(ChangeKind::Whole, runs_);
    }
    applyChanges(runs_, RunBytes::After, settled_);
    pictureChanged();
  }
  // Outside the test for runs, because a save usually changes no byte. It comes after the change,
  // so the clean picture includes it and the journal holds the change record before the clean
  // mark.
  if (cleanPending_) {
    cleanPicture_ = settled_;
    unsaved_ = false;
    name_ = *cleanPending_;
    cleanPending_.reset();
    journal_.clean(name_);
  }
  afterChange();
}

void History::notePlace(const JournalPlace& place) {
  if (place == place_) return;
  place_ = place;
  journal_.place(place);
}

// nullopt marks a step whose panels are unknown; walking such a step leaves the caller's panels as
// they are.
std::optional<StepMarks> History::marks(const PanelMarks& before, const PanelMarks& after) const {
  if (!marksKept_) return std::nullopt;
  return StepMarks{before, after};
}

void History::breakStroke() {
  closeStroke();
}

// Joins the stroke's reports into one step from strokeStart_ to settled_: ten pen moves take one
// undo. It must run before a later change reaches settled_, or that change would be swallowed by
// the stroke.
void History::closeStroke() {
  if (!strokeOpen_) return;
  strokeOpen_ = false;
  if (keeping_ == UndoKeeping::Kept) {
    steps_.push(strokeStart_, settled_, marks(strokePanels_, settledPanels_));
  }
}

bool History::undo(GraphicsMemory& picture, JournalPlace& place) {
  return walk(Walk::Undo, picture, place);
}

bool History::redo(GraphicsMemory& picture, JournalPlace& place) {
  return walk(Walk::Redo, picture, place);
}

// The place the step leads to needs no record of its own: a replay walks the same step.
bool History::walk(Walk way, GraphicsMemory& picture, JournalPlace& place) {
  settle(picture, StepKind::Whole, place);
  // settle() closes the stroke only when something changed or the panels moved with a change, so a
  // stroke already fully reported is still open here and would not be on the steps yet.
  closeStroke();
  const auto done = way == Walk::Undo ? steps_.undo(settled_) : steps_.redo(settled_);
  // Nothing of the caller's has been touched up to here, so a failed walk leaves `picture` and
  // `place` as they came.
  if (!done) return false;
  if (done->panels) place.panels = *done->panels;
  place_ = place;
  settledPanels_ = place.panels;
  picture.bytes() = settled_;
  pictureChanged();
  journal_.step(way == Walk::Undo ? JournalRecordType::Undo : JournalRecordType::Redo);
  afterChange();
  return true;
}

// Only remembers the name; the clean picture, the unsaved flag and the journal's mark follow at
// the next settle(), even one that finds no change.
void History::markClean(std::string_view name) {
  cleanPending_ = std::string(name);
}

// Ends each path that may change the picture or the title. The title is compared with the one last
// told, so the callback runs only on a difference, and on the first call, when titleShown_ is
// still empty.
void History::afterChange() {
  if (journal_.wantsBase()) journal_.rebase(base());
  if (!onTitleChange) return;
  std::pair<std::string, bool> title{name_, unsaved()};
  if (titleShown_ == title) return;
  onTitleChange(title.first, title.second);
  titleShown_ = std::move(title);
}

JournalBase History::base() const {
  JournalBase base;
  base.picture = settled_;
  base.cleanPicture = cleanPicture_;
  base.name = name_;
  if (strokeOpen_) base.strokeStart = strokeStart_;
  base.place = place_;
  steps_.appendTo(base.undoSteps);
  return base;
}

JournalBytes History::journalStart(std::string_view workFolder) const {
  return celwheel::journalStart(workFolder, base());
}

void History::keepJournal(JournalStore& store, std::string_view workFolder) {
  journal_.attach(store, workFolder);
}

// The base goes first: it already contains what the records kept back say, so rebase() drops them
// and flush() has nothing left to send.
void History::flushJournal() {
  if (journal_.wantsBase()) journal_.rebase(base());
  journal_.flush();
}

void History::endJournal() {
  // What is unsaved is kept whole if a journal that stopped can be written now.
  if (unsaved() && journal_.stopped()) journal_.rebase(base());
  journal_.end(unsaved());
}

// The open stroke is forgotten rather than closed, since it would become a step; the picture keeps
// its pen marks.
void History::keepOnly(UndoKeeping keeping) {
  keeping_ = keeping;
  if (keeping == UndoKeeping::Kept) return;
  steps_.clear();
  strokeOpen_ = false;
}

std::optional<History> History::replay(const DecodedJournal& journal,
                                       const JournalPlace& unknownPlace) {
  if (journal.records.empty() || journal.records.front().type != JournalRecordType::Base) {
    return std::nullopt;
  }
  auto base = decodeBase(journal.records.front().payload, journal.version);
  if (!base) return std::nullopt;
  auto steps = UndoSteps::read(base->undoSteps, kUndoBudgetBytes, journal.version);
  if (!steps) return std::nullopt;
  History history;
  history.place_ = base->place.value_or(unknownPlace);
  history.settledPanels_ = history.place_.panels;
  history.strokePanels_ = history.place_.panels;
  // Without a recorded place the panels are only the caller's assumption, so steps made during
  // this replay carry none.
  history.marksKept_ = base->place.has_value();
  history.settled_ = base->picture;
  history.cleanPicture_ = base->cleanPicture;
  history.name_ = base->name;
  history.strokeOpen_ = base->strokeStart.has_value();
  if (base->strokeStart) history.strokeStart_ = *base->strokeStart;
  history.steps_ = std::move(*steps);
  history.pictureChanged();

  GraphicsMemory picture;
  // A place holds from the next record on, as the program told it just before.
  std::optional<JournalPlace> told;
  for (std::size_t i = 1; i < journal.records.size(); ++i) {
    const JournalRecord& record = journal.records[i];
    // Starting each record from settled_ means settle() finds just what this record changed.
    picture.bytes() = history.settled_;
    JournalPlace place = told.value_or(history.place_);
    switch (record.type) {
      case JournalRecordType::Change: {
        const auto change = decodeChange(record.payload);
        if (!change) return std::nullopt;
        // Ending a stroke writes no record of its own. Without this, two strokes in a row would
        // merge into one step, because settle() adds a stroke change to the stroke that is open.
        if (change->kind == ChangeKind::StrokeStart) history.closeStroke();
        applyChanges(change->runs, RunBytes::After, picture.bytes());
        history.settle(
            picture, change->kind == ChangeKind::Whole ? StepKind::Whole : StepKind::Stroke, place);
        break;
      }
      case JournalRecordType::Undo:
        if (!history.undo(picture, place)) return std::nullopt;
        break;
      case JournalRecordType::Redo:
        if (!history.redo(picture, place)) return std::nullopt;
        break;
      case JournalRecordType::Clean: {
        const auto name = decodeClean(record.payload);
        if (!name) return std::nullopt;
        // The picture is already settled here, so the mark is applied directly instead of waiting
        // in cleanPending_ for another report.
        history.notePlace(place);
        history.cleanPicture_ = history.settled_;
        history.unsaved_ = false;
        history.name_ = *name;
        break;
      }
      case JournalRecordType::Place: {
        const auto next = decodePlace(record.payload);
        if (!next) return std::nullopt;
        told = *next;
        // Skips the reset below, so the place lasts until the next record that uses it; of several
        // places in a row the last one counts.
        continue;
      }
      case JournalRecordType::Base:
        return std::nullopt;
    }
    told.reset();
  }
  // A journal may end with cursor moves alone; no record follows to take up that place.
  if (told) history.notePlace(*told);
  history.marksKept_ = true;
  return history;
}

}  // namespace celwheel
