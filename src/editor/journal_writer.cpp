#include "editor/journal_writer.h"

#include <algorithm>
#include <iostream>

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
}

void JournalWriter::stop(const std::string& why) {
  stopped_ = true;
  std::cerr << "celwheel: the journal stopped (" << why
            << "); unsaved work is no longer kept against a crash\n";
}

void JournalWriter::appendBuffer() {
  if (!store_->append(buffer_)) stop(store_->problem());
}

void JournalWriter::change(ChangeKind kind, const ImageBytes& before, const ImageBytes& after) {
  if (!writing()) return;
  runs_.clear();
  encodeChanges(before, after, RunBytes::After, runs_);
  if (runs_.empty()) return;
  buffer_.clear();
  appendChangeRecord(buffer_, kind, runs_);
  appendBuffer();
}

void JournalWriter::step(JournalRecordType undoOrRedo) {
  if (!writing()) return;
  buffer_.clear();
  appendStepRecord(buffer_, undoOrRedo);
  appendBuffer();
}

void JournalWriter::clean(std::string_view name) {
  if (!writing()) return;
  buffer_.clear();
  appendCleanRecord(buffer_, name);
  appendBuffer();
}

bool JournalWriter::wantsBase() const {
  return writing() && store_->size() > baseBytes_ + std::max(kRecordsBeforeBaseBytes, baseBytes_);
}

void JournalWriter::rebase(const JournalBase& base) {
  if (!writing()) return;
  const JournalBytes bytes = journalStart(workFolder_, base);
  if (!store_->replace(bytes)) {
    stop(store_->problem());
    return;
  }
  baseBytes_ = bytes.size();
}

void JournalWriter::end(bool unsaved) {
  if (store_ != nullptr && !unsaved) store_->remove();
  store_ = nullptr;
}

}  // namespace celwheel
