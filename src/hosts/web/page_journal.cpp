#include "hosts/web/page_journal.h"

#include <cstdint>

extern "C" {
// Implemented in journal_library.js. "Waits" gives the browser its thread back until it returns.
// Waits while the journals of `folder` that no open tab holds are taken and read; their count.
int celwheel_page_journal_take_left(const char* folder);
int celwheel_page_journal_left_size(int index);
void celwheel_page_journal_left_copy(int index, std::uint8_t* out);
void celwheel_page_journal_left_remove(int index);
void celwheel_page_journal_left_aside(int index);
// Waits while this tab's journal of `folder` is started holding `bytes`; 0 once it is.
int celwheel_page_journal_start(const char* folder, const std::uint8_t* bytes, int size);
void celwheel_page_journal_append(const std::uint8_t* bytes, int size);
void celwheel_page_journal_replace(const std::uint8_t* bytes, int size);
void celwheel_page_journal_remove();
// Waits while what was appended is stored.
void celwheel_page_journal_keep_now();
}

namespace celwheel {

namespace {

class LeftPageJournal final : public LeftJournal {
 public:
  explicit LeftPageJournal(int index) : index_(index) {}
  [[nodiscard]] std::string name() const override {
    return "of the page (" + std::to_string(index_ + 1) + ")";
  }
  [[nodiscard]] Result<std::vector<std::uint8_t>> read() const override {
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(celwheel_page_journal_left_size(index_)));
    celwheel_page_journal_left_copy(index_, bytes.data());
    return bytes;
  }
  void remove() override { celwheel_page_journal_left_remove(index_); }
  std::optional<std::string> keepAside() override {
    celwheel_page_journal_left_aside(index_);
    return "damaged in the browser's storage";
  }

 private:
  int index_;
};

class PageJournalStore final : public JournalStore {
 public:
  explicit PageJournalStore(std::size_t size) : size_(size) {}
  // The page keeps what it could not store and says so itself (page_journal.js).
  Result<void> append(std::span<const std::uint8_t> bytes) override {
    celwheel_page_journal_append(bytes.data(), static_cast<int>(bytes.size()));
    size_ += bytes.size();
    return {};
  }
  Result<void> replace(std::span<const std::uint8_t> bytes) override {
    celwheel_page_journal_replace(bytes.data(), static_cast<int>(bytes.size()));
    size_ = bytes.size();
    return {};
  }
  [[nodiscard]] std::size_t size() const override { return size_; }
  void keepNow() override { celwheel_page_journal_keep_now(); }
  void remove() override { celwheel_page_journal_remove(); }

 private:
  std::size_t size_;
};

}  // namespace

std::vector<std::unique_ptr<LeftJournal>> PageJournals::takeLeft() {
  std::vector<std::unique_ptr<LeftJournal>> left;
  const int count = celwheel_page_journal_take_left(workFolder_.c_str());
  for (int i = 0; i < count; ++i) left.push_back(std::make_unique<LeftPageJournal>(i));
  return left;
}

Result<std::unique_ptr<JournalStore>> PageJournals::startStore(
    std::span<const std::uint8_t> bytes) {
  if (celwheel_page_journal_start(workFolder_.c_str(), bytes.data(),
                                  static_cast<int>(bytes.size())) != 0) {
    return Problem{Cause::Unwritable, "the browser keeps no storage for the page"};
  }
  return std::unique_ptr<JournalStore>(std::make_unique<PageJournalStore>(bytes.size()));
}

}  // namespace celwheel
