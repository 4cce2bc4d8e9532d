#pragma once
// The names of the new files made beside their target: an atomic write's
// ".NAME.celwheel-PID-XXXXXX", which say which process wrote them, so that one whose writer is gone
// can be told and removed, and a locked file's replacement's "NAME.new-PID-N".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace celwheel {

// A fresh name for a new file beside `target` (a name in the same folder) written by `process`.
std::string temporaryName(const std::string& target, std::uint64_t process);

// A name beside `name` for the new file that replaces a locked file, made by `process`, which no
// other program or thread uses at the same moment.
std::string replacementName(const std::string& name, std::uint64_t process);

// The writer's process of a temporary file's name; nullopt for any other name.
std::optional<std::uint64_t> writerOf(std::string_view name);

}  // namespace celwheel
