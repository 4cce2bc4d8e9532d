#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a temporary file in the
// same directory, are flushed, and the temporary file is renamed over the target.
#include <cstdint>
#include <span>
#include <string>

namespace celwheel {

// Empty on success, else a short description of what failed (from errno).
std::string writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace celwheel
