#pragma once
// The names of the new files an atomic write makes beside its target: ".NAME.celwheel-PID-XXXXXX",
// which say which process wrote them, so that one whose writer is gone can be told and removed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace celwheel {

// A fresh name for a new file beside `target` (a name in the same folder) written by `process`.
std::string temporaryName(const std::string& target, std::uint64_t process);

// The writer's process of a temporary file's name; nullopt for any other name.
std::optional<std::uint64_t> writerOf(std::string_view name);

}  // namespace celwheel
