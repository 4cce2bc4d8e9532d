#pragma once
// Where the journal's records go: a locked file of the state folder natively, the browser's own
// storage in the page.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "result/result.h"

namespace celwheel {

class JournalStore {
 public:
  virtual ~JournalStore() = default;
  // One record (or header and base) at the end, as one write; a problem says why it could not be
  // kept (what was there before stays, with perhaps a part of this record after it).
  virtual Result<void> append(std::span<const std::uint8_t> bytes) = 0;
  // Everything kept so far replaced by `bytes`, whole or not at all.
  virtual Result<void> replace(std::span<const std::uint8_t> bytes) = 0;
  [[nodiscard]] virtual std::size_t size() const = 0;
  // What was appended is kept by the time this returns, whatever the store's own pace (the page
  // stores about once a second): a save is told only once the journal says it is clean.
  virtual void keepNow() {}
  // Nothing is unsaved at the end: the journal goes.
  virtual void remove() = 0;
};

}  // namespace celwheel
