#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a temporary file in the
// same directory, are flushed, and the temporary file is renamed over the target.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace celwheel {

struct AtomicWriteFailure {
  int errorNumber = 0;      // the errno of the step that failed, so callers can tell a full disk
  std::string description;  // a short description of what failed
};

// Empty on success, else a short description of what failed (from errno).
std::string writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
// The same write; nullopt on success.
std::optional<AtomicWriteFailure> writeFileAtomicallyReporting(const std::string& path,
                                                               std::span<const std::uint8_t> bytes);

}  // namespace celwheel
