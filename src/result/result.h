#pragma once
// What a step that can fail gives back: its value, or the one problem that stopped it. The problem
// carries what the user is told (a line for the command line; the editor picks its box by the
// cause), so it climbs unchanged from the step that failed to whoever tells the user.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace celwheel {

// What callers tell apart: the editor's boxes name these, and a caller may go on past some.
enum class Cause {
  Refused,     // the request or the input cannot be used; the text says why
  Missing,     // no such file
  Unreadable,  // it exists but cannot be read (permissions, a directory, an I/O error)
  TooLarge,    // larger than the reader's limit, and refused rather than cut
  Damaged,     // read, but not what such a file holds
  DiskFull,    // no room left, or the file-size limit reached
  Unwritable,  // any other write failure
};

struct Problem {
  Cause cause = Cause::Refused;
  std::string text;  // a few words, or a whole line once a caller has added where it happened

  // The same problem with `prefix` put before its text.
  [[nodiscard]] Problem after(std::string_view prefix) && {
    text.insert(0, prefix);
    return std::move(*this);
  }
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
  Result(Problem problem) : state_(std::in_place_index<1>, std::move(problem)) {}  // NOLINT

  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  [[nodiscard]] T& value() & { return std::get<0>(state_); }
  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // Only when !ok().
  [[nodiscard]] const Problem& problem() const& { return std::get<1>(state_); }
  [[nodiscard]] Problem&& problem() && { return std::get<1>(std::move(state_)); }

 private:
  std::variant<T, Problem> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;                                        // success
  Result(Problem problem) : problem_(std::move(problem)) {}  // NOLINT: implicit

  [[nodiscard]] bool ok() const { return !problem_; }
  explicit operator bool() const { return ok(); }

  // Only when !ok().
  [[nodiscard]] const Problem& problem() const& { return *problem_; }
  [[nodiscard]] Problem&& problem() && { return std::move(*problem_); }

 private:
  std::optional<Problem> problem_;
};

}  // namespace celwheel
