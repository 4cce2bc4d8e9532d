// Any bytes as a journal: decoded, and when its records fit together replayed into a history; a
// journal written again from that history (the new base a restored run starts with) replays to
// the same history, undo and redo included. Anything else is refused without a crash.
#include <cstdlib>
#include <optional>
#include <span>

#include "editor/history.h"
#include "formats/journal_records.h"

namespace {

using namespace celwheel;

// The same history as seen from outside: the picture, what is unsaved, the name, the place, and
// where every undo and redo leads.
bool sameHistory(History mine, History theirs) {
  if (mine.settled() != theirs.settled() || mine.unsaved() != theirs.unsaved() ||
      mine.name() != theirs.name() || mine.place() != theirs.place()) {
    return false;
  }
  GraphicsMemory a;
  GraphicsMemory b;
  a.replace(mine.settled());
  b.replace(theirs.settled());
  JournalPlace myPlace = mine.place();
  JournalPlace theirPlace = theirs.place();
  while (mine.undo(a, myPlace)) {
    if (!theirs.undo(b, theirPlace) || a.bytes() != b.bytes() || myPlace != theirPlace) {
      return false;
    }
  }
  if (theirs.undo(b, theirPlace)) return false;
  while (mine.redo(a, myPlace)) {
    if (!theirs.redo(b, theirPlace) || a.bytes() != b.bytes() || myPlace != theirPlace) {
      return false;
    }
  }
  return !theirs.redo(b, theirPlace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const DecodedJournal decoded = decodeJournal(std::span(data, size));
  if (decoded.condition != JournalCondition::Intact &&
      decoded.condition != JournalCondition::TornTail) {
    return 0;
  }
  std::optional<History> history = History::replay(decoded);
  if (!history) return 0;
  // A restored history keeps to the undo budget (one step alone may pass it).
  const UndoSteps& steps = history->steps();
  if (steps.doneCount() + steps.undoneCount() > 1 && steps.memoryBytes() > kUndoBudgetBytes) {
    std::abort();
  }
  const JournalBytes again = history->journalStart(decoded.workFolder);
  const DecodedJournal reread = decodeJournal(again);
  if (reread.condition != JournalCondition::Intact || reread.workFolder != decoded.workFolder) {
    std::abort();
  }
  std::optional<History> replayed = History::replay(reread);
  if (!replayed || !sameHistory(*history, *replayed)) std::abort();
  return 0;
}
