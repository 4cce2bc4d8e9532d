#pragma once
// The undo list of tool mode: each step the changed bytes of the graphics memory, as exclusive or
// of before and after, so one operation undoes and redoes it. Steps after the last one done form
// the redo branch, which a new step drops. Past the budget the oldest steps go.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "formats/picture_changes.h"

namespace celwheel {

inline constexpr std::size_t kUndoBudgetBytes = std::size_t{16} << 20;

class UndoSteps {
 public:
  explicit UndoSteps(std::size_t budgetBytes = kUndoBudgetBytes) : budgetBytes_(budgetBytes) {}

  // The step that turned `before` into `after`; nothing when they are equal.
  void push(const ImageBytes& before, const ImageBytes& after);
  // Undoes the last step done, or redoes the first one undone, on `image`; false when there is
  // none.
  bool undo(ImageBytes& image);
  bool redo(ImageBytes& image);
  void clear();

  [[nodiscard]] std::size_t doneCount() const { return done_; }
  [[nodiscard]] std::size_t undoneCount() const { return steps_.size() - done_; }
  // What the steps hold, with what each costs beside its bytes.
  [[nodiscard]] std::size_t memoryBytes() const { return memoryBytes_; }

  // The steps as bytes, for the journal's base, and back; nullopt for bytes this did not write.
  void appendTo(std::vector<std::uint8_t>& out) const;
  static std::optional<UndoSteps> read(std::span<const std::uint8_t> bytes,
                                       std::size_t budgetBytes = kUndoBudgetBytes);

 private:
  // By size rather than capacity, so a history read back from the journal drops the same steps.
  static std::size_t cost(const ChangeRuns& step) { return step.size() + kStepOverhead; }
  void add(ChangeRuns step);
  static constexpr std::size_t kStepOverhead = sizeof(ChangeRuns) + 16;  // 16: the heap's own

  std::size_t budgetBytes_;
  std::deque<ChangeRuns> steps_;
  std::size_t done_ = 0;
  std::size_t memoryBytes_ = 0;
};

}  // namespace celwheel
