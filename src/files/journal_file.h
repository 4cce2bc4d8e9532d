#pragma once
// The native journal store: a locked file of its own, appended to and replaced without waiting for
// the disk; a thread of its own flushes it at most once a second, and its end flushes it once
// more, so no key ever waits for the disk.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "files/journal_store.h"
#include "io/locked_file.h"

namespace celwheel {

class JournalFile final : public JournalStore {
 public:
  JournalFile(LockedFile file, std::size_t size);
  ~JournalFile() override;
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  Result<void> append(std::span<const std::uint8_t> bytes) override;
  Result<void> replace(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] std::size_t size() const override { return size_; }
  void remove() override;
  [[nodiscard]] std::string path() const { return file_.path(); }

 private:
  void keepFlushing();
  void stopFlushing();

  LockedFile file_;
  std::size_t size_;
  std::atomic<bool> unflushed_{false};
  std::mutex descriptor_;  // file_'s descriptor changes only under it
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread flusher_;
};

}  // namespace celwheel
