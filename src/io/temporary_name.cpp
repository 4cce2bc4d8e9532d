/*
 * Builds two kinds of name beside a target and reads the writer's process back out of one of them.
 * Builder and parser share the mark and the count of random letters, so a name made with other
 * values is no longer recognised.
 */
#include "io/temporary_name.h"

#include <atomic>
#include <random>

namespace celwheel {

namespace {

constexpr std::string_view kTemporaryMark = ".celwheel-";
constexpr std::size_t kRandomLetters = 6;
// Enough of the target's name to tell temporaries apart, short enough for any name's limit.
constexpr std::size_t kNameKept = 200;

}  // namespace

std::string temporaryName(const std::string& target, std::uint64_t process) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string name = ".";
  name.append(target.substr(0, kNameKept))
      .append(kTemporaryMark)
      .append(std::to_string(process))
      .append("-");
  for (std::size_t i = 0; i < kRandomLetters; ++i) name += kLetters[random() % kLetters.size()];
  return name;
}

std::string replacementName(const std::string& name, std::uint64_t process) {
  // One atomic counter for all threads, so calls made at the same moment get different numbers.
  static std::atomic<unsigned> counter{0};
  return name + ".new-" + std::to_string(process) + "-" + std::to_string(counter++);
}

std::optional<std::uint64_t> writerOf(std::string_view name) {
  if (name.size() < 2 || name.front() != '.') return std::nullopt;
  // Searched from the end, because the target's own name may contain the mark.
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos) return std::nullopt;
  const std::string_view rest = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = rest.find('-');
  // For ".a.celwheel-42-abc123" the rest is "42-abc123": the dash is at 2, and 9 - 2 - 1 = 6
  // letters pass.
  if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != kRandomLetters)
    return std::nullopt;
  std::uint64_t process = 0;
  for (const char c : rest.substr(0, dash)) {
    // Tested before multiplying, so the number stays at or below 1,000,000,009 and cannot
    // overflow.
    if (c < '0' || c > '9' || process > 100'000'000) return std::nullopt;
    process = process * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return process;
}

}  // namespace celwheel
