/*
 * Appends and replacements go to the locked file at once and only set a flag; a background thread
 * takes the flag about once a second and flushes through a duplicated descriptor. The mutex keeps
 * that duplication apart from a replace, which may change the descriptor. Destruction and removal
 * both join the thread first.
 */
#include "files/journal_file.h"

#include <chrono>

namespace celwheel {

namespace {

constexpr auto kFlushInterval = std::chrono::seconds(1);

}  // namespace

// flusher_ is declared last, so its thread starts only once the mutex and flags exist.
JournalFile::JournalFile(LockedFile file, std::size_t size)
    : file_(std::move(file)), size_(size), flusher_([this] { keepFlushing(); }) {}

JournalFile::~JournalFile() {
  stopFlushing();
  if (unflushed_.exchange(false)) flushAndClose(file_.duplicate());
}

void JournalFile::keepFlushing() {
  std::unique_lock lock(descriptor_);
  while (!stopping_) {
    wake_.wait_for(lock, kFlushInterval, [this] { return stopping_; });
    if (stopping_ || !unflushed_.exchange(false)) continue;
    // The flush itself runs on a descriptor of its own, so appends never wait for the disk.
    const int fd = file_.duplicate();
    // The flag was cleared before the flush, so bytes appended meanwhile set it again for the next
    // round.
    lock.unlock();
    flushAndClose(fd);
    lock.lock();
  }
}

void JournalFile::stopFlushing() {
  {
    const std::lock_guard lock(descriptor_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (flusher_.joinable()) flusher_.join();
}

Result<void> JournalFile::append(std::span<const std::uint8_t> bytes) {
  Result<void> appended = file_.append(bytes);
  unflushed_ = true;
  if (appended) {
    size_ += bytes.size();
  } else if (const Result<std::size_t> size = file_.size()) {
    size_ = *size;  // a part of the bytes may be in
  }
  return appended;
}

Result<void> JournalFile::replace(std::span<const std::uint8_t> bytes) {
  const std::lock_guard lock(descriptor_);
  if (Result<void> replaced = file_.replace(bytes); !replaced) return replaced;
  size_ = bytes.size();
  unflushed_ = true;
  return {};
}

void JournalFile::remove() {
  stopFlushing();
  // Cleared so that the destructor does not flush a removed file.
  unflushed_ = false;
  file_.remove();
}

}  // namespace celwheel
