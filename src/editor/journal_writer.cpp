/*
 * Gathers records in pending_ and appends them to the store when flushed, when too many are
 * waiting, or at once for a clean mark. A failed append stops the writer: new records are then
 * dropped, and flush() counts down the waits until wantsBase() asks the owner for a fresh base. A
 * rebase() that succeeds replaces the whole journal and sets the writer going again.
 */
#include "editor/journal_writer.h"

#include <algorithm>

#include "io/standard_error.h"

namespace celwheel {

JournalBytes journalStart(std::string_view workFolder, const JournalBase& base) {
  JournalBytes bytes = encodeJournalHeader(workFolder);
  appendBaseRecord(bytes, base);
  return bytes;
}

void JournalWriter::attach(JournalStore& store, std::string_view workFolder) {
  store_ = &store;
  stopped_ = false;
  workFolder_ = workFolder;
  baseBytes_ = store.size();
  pending_.clear();
  heldPlace_.reset();
}

void JournalWriter::stop(const std::string& why) {
  stopped_ = true;
  retryAfter_ = 1;
  waitsBeforeRetry_ = retryAfter_;
  writeStandardError("celwheel: the journal stopped (" + why +
                     "); unsaved work is not kept against a crash until it can be written again\n");
}

void JournalWriter::flush() {
  if (store_ == nullptr) return;
  if (stopped_) {
    // At zero wantsBase() turns true. While the tries keep failing, the waits between them go 1,
    // 2, 4 and so on.
    if (waitsBeforeRetry_ > 0) --waitsBeforeRetry_;
    return;
  }
  sendPending();
}

void JournalWriter::writeHeldPlace() {
  if (!heldPlace_) return;
  appendPlaceRecord(pending_, *heldPlace_);
  heldPlace_.reset();
}

void JournalWriter::sendPending() {
  writeHeldPlace();
  if (pending_.empty()) return;
  if (const Result<void> appended = store_->append(pending_); !appended) {
    stop(appended.problem().text);
  }
  pending_.clear();
}

void JournalWriter::keptBack() {
  // Tested after a record was added, so pending_ can pass the limit by that one record.
  if (pending_.size() >= kPendingBytes) sendPending();
}

void JournalWriter::change(ChangeKind kind, std::span<const std::uint8_t> runs) {
  if (!writing()) return;
  // The held place must come before the record, because a replay applies a place to the record
  // that follows it.
  writeHeldPlace();
  appendChangeRecord(pending_, kind, runs);
  keptBack();
}

void JournalWriter::step(JournalRecordType undoOrRedo) {
  if (!writing()) return;
  writeHeldPlace();
  appendStepRecord(pending_, undoOrRedo);
  keptBack();
}

void JournalWriter::clean(std::string_view name) {
  if (!writing()) return;
  writeHeldPlace();
  appendCleanRecord(pending_, name);
  // At once: a crash right after "Animation Saved" must not offer saved work back.
  sendPending();
  // sendPending() may just have stopped the writer, hence the second test.
  if (writing()) store_->keepNow();
}

void JournalWriter::place(const JournalPlace& place) {
  if (!writing()) return;
  heldPlace_ = place;
}

bool JournalWriter::wantsBase() const {
  if (store_ == nullptr) return false;
  if (stopped_) return waitsBeforeRetry_ == 0;
  // The records may grow to 1 MiB or to the base's own size, whichever is larger: a 3 MiB base is
  // replaced once the journal passes 6 MiB, which keeps the cost of rewriting in proportion.
  return store_->size() + pending_.size() >
         baseBytes_ + std::max(kRecordsBeforeBaseBytes, baseBytes_);
}

void JournalWriter::rebase(const JournalBase& base) {
  if (store_ == nullptr) return;
  // The base holds what the records kept back would have said.
  pending_.clear();
  heldPlace_.reset();
  const JournalBytes bytes = journalStart(workFolder_, base);
  if (const Result<void> replaced = store_->replace(bytes); !replaced) {
    if (!stopped_) {
      stop(replaced.problem().text);
    } else {
      // Still no room: the next try waits twice as long, up to a limit.
      retryAfter_ = std::min(retryAfter_ * 2, kMostWaitsBeforeRetry);
      waitsBeforeRetry_ = retryAfter_;
    }
    return;
  }
  baseBytes_ = bytes.size();
  if (stopped_) {
    stopped_ = false;
    writeStandardError("celwheel: the journal works again; unsaved work is kept against a crash\n");
  }
}

void JournalWriter::end(bool unsaved) {
  if (store_ != nullptr && !unsaved) store_->remove();
  // Without a store nothing is pending, since records are taken only while writing(), so this
  // returns before it would use store_.
  if (unsaved) sendPending();
  store_ = nullptr;
  pending_.clear();
  heldPlace_.reset();
}

}  // namespace celwheel
