#include "editor/history.h"

namespace celwheel {

void History::begin(const GraphicsMemory& picture, UndoKeeping keeping) {
  keeping_ = keeping;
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
void History::settle(const GraphicsMemory& picture, StepKind kind) {
  const ImageBytes& now = picture.bytes();
  runs_.clear();
  encodeChanges(settled_, now, RunBytes::After, runs_);
  if (!runs_.empty()) {
    if (kind == StepKind::Stroke) {
      const bool starts = !strokeOpen_;
      if (starts) {
        strokeStart_ = settled_;
        strokeOpen_ = true;
      }
      journal_.change(starts ? ChangeKind::StrokeStart : ChangeKind::StrokeMore, runs_);
    } else {
      closeStroke();
      if (keeping_ == UndoKeeping::Kept) steps_.push(settled_, now);
      journal_.change(ChangeKind::Whole, runs_);
    }
    applyChanges(runs_, RunBytes::After, settled_);
    pictureChanged();
  }
  if (cleanPending_) {
    cleanPicture_ = settled_;
    unsaved_ = false;
    name_ = *cleanPending_;
    cleanPending_.reset();
    journal_.clean(name_);
  }
  afterChange();
}

void History::breakStroke() {
  closeStroke();
}

void History::closeStroke() {
  if (!strokeOpen_) return;
  strokeOpen_ = false;
  if (keeping_ == UndoKeeping::Kept) steps_.push(strokeStart_, settled_);
}

bool History::undo(GraphicsMemory& picture) {
  settle(picture, StepKind::Whole);
  closeStroke();
  if (!steps_.undo(settled_)) return false;
  picture.bytes() = settled_;
  pictureChanged();
  journal_.step(JournalRecordType::Undo);
  afterChange();
  return true;
}

bool History::redo(GraphicsMemory& picture) {
  settle(picture, StepKind::Whole);
  closeStroke();
  if (!steps_.redo(settled_)) return false;
  picture.bytes() = settled_;
  pictureChanged();
  journal_.step(JournalRecordType::Redo);
  afterChange();
  return true;
}

void History::markClean(std::string_view name) {
  cleanPending_ = std::string(name);
}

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
  steps_.appendTo(base.undoSteps);
  return base;
}

JournalBytes History::journalStart(std::string_view workFolder) const {
  return celwheel::journalStart(workFolder, base());
}

void History::keepJournal(JournalStore& store, std::string_view workFolder) {
  journal_.attach(store, workFolder);
}

void History::endJournal() {
  journal_.end(unsaved());
}

void History::keepOnly(UndoKeeping keeping) {
  keeping_ = keeping;
  if (keeping == UndoKeeping::Kept) return;
  steps_.clear();
  strokeOpen_ = false;
}

std::optional<History> History::replay(const DecodedJournal& journal) {
  if (journal.records.empty() || journal.records.front().type != JournalRecordType::Base) {
    return std::nullopt;
  }
  auto base = decodeBase(journal.records.front().payload);
  if (!base) return std::nullopt;
  auto steps = UndoSteps::read(base->undoSteps);
  if (!steps) return std::nullopt;
  History history;
  history.settled_ = base->picture;
  history.cleanPicture_ = base->cleanPicture;
  history.name_ = base->name;
  history.strokeOpen_ = base->strokeStart.has_value();
  if (base->strokeStart) history.strokeStart_ = *base->strokeStart;
  history.steps_ = std::move(*steps);
  history.pictureChanged();

  GraphicsMemory picture;
  for (std::size_t i = 1; i < journal.records.size(); ++i) {
    const JournalRecord& record = journal.records[i];
    picture.bytes() = history.settled_;
    switch (record.type) {
      case JournalRecordType::Change: {
        const auto change = decodeChange(record.payload);
        if (!change) return std::nullopt;
        if (change->kind == ChangeKind::StrokeStart) history.closeStroke();
        applyChanges(change->runs, RunBytes::After, picture.bytes());
        history.settle(picture,
                       change->kind == ChangeKind::Whole ? StepKind::Whole : StepKind::Stroke);
        break;
      }
      case JournalRecordType::Undo:
        if (!history.undo(picture)) return std::nullopt;
        break;
      case JournalRecordType::Redo:
        if (!history.redo(picture)) return std::nullopt;
        break;
      case JournalRecordType::Clean: {
        const auto name = decodeClean(record.payload);
        if (!name) return std::nullopt;
        history.cleanPicture_ = history.settled_;
        history.unsaved_ = false;
        history.name_ = *name;
        break;
      }
      case JournalRecordType::Base:
        return std::nullopt;
    }
  }
  return history;
}

}  // namespace celwheel
