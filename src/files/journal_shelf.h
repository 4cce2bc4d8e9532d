#pragma once
// Where a work folder's journals are kept, whatever keeps them: the state folder natively, the
// browser's storage in the page. Each running program holds its own; one that no program holds was
// left by a program that ended without removing it.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/journal_store.h"
#include "result/result.h"

namespace celwheel {

// A journal an earlier program left, held by this one until it is removed or kept aside.
class LeftJournal {
 public:
  virtual ~LeftJournal() = default;
  [[nodiscard]] virtual std::string name() const = 0;
  // What it holds, read now, so that only the journal in hand is in memory; a problem when it
  // cannot be read whole (cause TooLarge past any journal's size).
  [[nodiscard]] virtual Result<std::vector<std::uint8_t>> read() const = 0;
  virtual void remove() = 0;
  // Never offered again but kept for a look; what it is now called, or nullopt when it could not
  // be moved (it is then left as it is).
  virtual std::optional<std::string> keepAside() = 0;
};

class JournalShelf {
 public:
  virtual ~JournalShelf() = default;
  [[nodiscard]] virtual const std::string& workFolder() const = 0;
  // Every journal of this work folder that no running program holds, newest first.
  virtual std::vector<std::unique_ptr<LeftJournal>> takeLeft() = 0;
  // A journal of this program holding `bytes`, or why none can be kept.
  virtual Result<std::unique_ptr<JournalStore>> startStore(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace celwheel
