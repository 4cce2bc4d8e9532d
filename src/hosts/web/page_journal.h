#pragma once
// The page's journals, kept by the browser (IndexedDB, page/browser/page_journal.js): one for each
// tab that runs the program, held by a Web Lock while the tab is open, so a tab never takes over
// the journal of another that is still open. Appends only reach the page's memory; the page stores
// them at most about once a second and when it is hidden or left, so no key waits for the browser.
#include <string>

#include "files/journal_shelf.h"

namespace celwheel {

class PageJournals final : public JournalShelf {
 public:
  explicit PageJournals(std::string workFolder) : workFolder_(std::move(workFolder)) {}

  [[nodiscard]] const std::string& workFolder() const override { return workFolder_; }
  std::vector<std::unique_ptr<LeftJournal>> takeLeft() override;
  Result<std::unique_ptr<JournalStore>> startStore(std::span<const std::uint8_t> bytes) override;

 private:
  std::string workFolder_;
};

}  // namespace celwheel
