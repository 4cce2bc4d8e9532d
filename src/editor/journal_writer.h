#pragma once
// Writes the history's changes to the journal as they happen: a header and a base, then a record
// for each change, undo, redo and save or load. The records of the keys taken in a row are kept
// back until the program is about to wait for a key (flush()), so that a person's every key goes
// out on its own while keys that come faster than the program go out together; a save's or load's
// mark goes out at once. A new base replaces the journal when the records since the last one pass
// a limit, so it never grows without bound. A replay takes only the last of places that follow one
// another, so a place is held back until a record follows it or the records go out: keys that
// only move the cursor cost one record a wait, not one a key. A store that fails stops the journal
// with a one-line note on standard error, and the editor goes on; from then on a new base is tried
// now and then (after one wait for a key, then two, four … up to 64), and the first that is kept
// starts the journal again, with a note.
#include <string>
#include <string_view>

#include "files/journal_store.h"
#include "formats/journal_records.h"

namespace celwheel {

// Records since the base before a new base is written (at least the base's own size).
inline constexpr std::size_t kRecordsBeforeBaseBytes = std::size_t{1} << 20;
// Records kept back at most before they go out anyway.
inline constexpr std::size_t kPendingBytes = std::size_t{64} << 10;
// The most waits for a key between two tries of a stopped journal.
inline constexpr int kMostWaitsBeforeRetry = 64;

// What a journal starts with: its header and `base`.
JournalBytes journalStart(std::string_view workFolder, const JournalBase& base);

class JournalWriter {
 public:
  JournalWriter() = default;
  // A copy writes nowhere: two writers on one store would mix their records.
  JournalWriter(const JournalWriter& /*other*/) {}
  JournalWriter& operator=(const JournalWriter& other) {
    if (this != &other) *this = JournalWriter();
    return *this;
  }
  JournalWriter(JournalWriter&&) = default;
  JournalWriter& operator=(JournalWriter&&) = default;
  ~JournalWriter() = default;

  // The journal goes on in `store`, which holds journalStart's bytes and nothing after them.
  void attach(JournalStore& store, std::string_view workFolder);
  [[nodiscard]] bool writing() const { return store_ != nullptr && !stopped_; }
  // A store failed, and no new base has been kept since.
  [[nodiscard]] bool stopped() const { return store_ != nullptr && stopped_; }

  // `runs` hold the bytes after the change.
  void change(ChangeKind kind, std::span<const std::uint8_t> runs);
  void step(JournalRecordType undoOrRedo);
  // A save or load: goes to the store at once, and is kept before this returns.
  void clean(std::string_view name);
  void place(const JournalPlace& place);
  // The program is about to wait for a key: what is kept back goes to the store.
  void flush();

  // A new base is due: the records have grown past the limit, or a stopped journal is to be tried
  // again.
  [[nodiscard]] bool wantsBase() const;
  void rebase(const JournalBase& base);

  // The run ends: with nothing unsaved the journal goes, else it stays for the next start.
  void end(bool unsaved);

 private:
  void keptBack();
  void writeHeldPlace();
  void sendPending();
  void stop(const std::string& why);

  JournalStore* store_ = nullptr;
  bool stopped_ = false;
  int retryAfter_ = 1;        // waits for a key between tries while stopped
  int waitsBeforeRetry_ = 0;  // left before the next try
  std::string workFolder_;
  JournalBytes pending_;
  std::optional<JournalPlace> heldPlace_;  // the last place told, not yet in pending_
  std::size_t baseBytes_ = 0;
};

}  // namespace celwheel
