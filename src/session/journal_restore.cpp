/*
 * Goes through the journals left in the work folder until one is restored, the host stops or none
 * remain. Each is read, decoded, checked and replayed into a history before the user is asked
 * about it, so the question appears just for work that can be put back. Yes replaces the picture
 * and the editor's history, which is why the caller has to begin the history before this and start
 * its own journal after it.
 */
#include "session/journal_restore.h"

#include "dialogs/confirmation_prompt.h"
#include "editor/editor_place.h"
#include "io/standard_error.h"
#include "layout/dialog_geometry.h"

namespace celwheel {

namespace {

void keepAsideWithNote(LeftJournal& journal, const std::string& why) {
  // Taken before the journal is put aside, so the note gives the name it was found under.
  const std::string was = journal.name();
  const std::optional<std::string> aside = journal.keepAside();
  writeStandardError("celwheel: journal " + was + " " + why + "; not used, " +
                     (aside ? "kept as " + *aside : "left as it is") + "\n");
}

// The history a journal holds, or nullopt after saying why it cannot be trusted.
std::optional<History> readJournal(LeftJournal& journal, const std::string& workFolder,
                                   const JournalPlace& place) {
  const Result<std::vector<std::uint8_t>> bytes = journal.read();
  if (!bytes) {
    keepAsideWithNote(journal, "cannot be read whole (" + bytes.problem().text + ")");
    return std::nullopt;
  }
  const DecodedJournal decoded = decodeJournal(*bytes);
  switch (decoded.condition) {
    case JournalCondition::NotJournal:
      keepAsideWithNote(journal, "is not a journal of this program");
      return std::nullopt;
    case JournalCondition::Damaged:
      keepAsideWithNote(journal, "is damaged");
      return std::nullopt;
    // A torn tail is accepted like an intact journal: what was decoded is replayed.
    case JournalCondition::Intact:
    case JournalCondition::TornTail:
      break;
  }
  if (decoded.workFolder != workFolder) {
    keepAsideWithNote(journal, "belongs to the folder " + decoded.workFolder);
    return std::nullopt;
  }
  // A journal can decode well and still fail to replay; it is then put aside as damaged too.
  auto history = History::replay(decoded, place);
  if (!history) keepAsideWithNote(journal, "is damaged");
  return history;
}

}  // namespace

Restore offerRestore(Editor& editor, JournalShelf& journals) {
  for (std::unique_ptr<LeftJournal>& journal : journals.takeLeft()) {
    auto history = readJournal(*journal, journals.workFolder(), placeOf(editor));
    if (!history) continue;
    // Nothing would be lost, so this one goes without a question.
    if (!history->unsaved()) {
      journal->remove();
      continue;
    }
    const Confirmation answer =
        confirm(editor, kLongQuestionInside, kLongQuestionColumn, "Restore Unsaved Work? Yes");
    // Comes before the test for Yes, because a stopped host is no answer and must not remove the
    // journal.
    if (answer.outcome == DialogOutcome::HostStopped) return {RestoreOutcome::HostStopped, nullptr};
    if (!answer.yes()) {
      journal->remove();
      continue;
    }
    // The restored picture covers the box whole.
    history->keepOnly(editor.undoKeeping());
    editor.graphics().memory().replace(history->settled());
    // The cursor and the pen as they were; a place that could not be is left as it stands.
    if (!putPlace(editor, history->place())) history->notePlace(placeOf(editor));
    // The replayed history lacks the editor's title callback, and the assignment below would drop
    // it, so it is moved over first.
    history->onTitleChange = std::move(editor.history.onTitleChange);
    editor.history = std::move(*history);
    return {RestoreOutcome::Restored, std::move(journal)};
  }
  return {};
}

}  // namespace celwheel
