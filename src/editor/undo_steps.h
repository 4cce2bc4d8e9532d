#pragma once
// The undo list of tool mode: each step the changed bytes of the graphics memory, as exclusive or
// of before and after, so one operation undoes and redoes it, with the panels it moved. Steps
// after the last one done form the redo branch, which a new step drops. Past the budget the
// oldest steps go.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "formats/journal_records.h"
#include "formats/picture_changes.h"

namespace celwheel {

inline constexpr std::size_t kUndoBudgetBytes = std::size_t{16} << 20;

// The panels before and after a step; a step read from a journal of the first version has none.
struct StepMarks {
  PanelMarks before;
  PanelMarks after;
};

class UndoSteps {
 public:
  explicit UndoSteps(std::size_t budgetBytes = kUndoBudgetBytes) : budgetBytes_(budgetBytes) {}

  // The step that turned `before` into `after`; nothing when they are equal.
  void push(const ImageBytes& before, const ImageBytes& after,
            std::optional<StepMarks> marks = std::nullopt);
  // Undoes the last step done, or redoes the first one undone, on `image`, and gives the panels
  // as they were before it (after it, for a redo); false when there is none.
  struct Done {
    std::optional<PanelMarks> panels;
  };
  std::optional<Done> undo(ImageBytes& image);
  std::optional<Done> redo(ImageBytes& image);
  void clear();

  [[nodiscard]] std::size_t doneCount() const { return done_; }
  [[nodiscard]] std::size_t undoneCount() const { return steps_.size() - done_; }
  // What the steps hold, with what each costs beside its bytes.
  [[nodiscard]] std::size_t memoryBytes() const { return memoryBytes_; }

  // The steps as bytes, for the journal's base, and back as the journal's `version` wrote them,
  // held to the budget as they are read; nullopt for bytes this did not write.
  void appendTo(std::vector<std::uint8_t>& out) const;
  static std::optional<UndoSteps> read(std::span<const std::uint8_t> bytes,
                                       std::size_t budgetBytes = kUndoBudgetBytes,
                                       int version = kJournalVersion);

 private:
  struct Step {
    ChangeRuns runs;
    std::optional<StepMarks> marks;
  };
  // By size rather than capacity, so a history read back from the journal drops the same steps.
  static std::size_t cost(const Step& step) { return step.runs.size() + kStepOverhead; }
  void add(Step step);
  static constexpr std::size_t kStepOverhead = sizeof(Step) + 16;  // 16: the heap's own

  std::size_t budgetBytes_;
  std::deque<Step> steps_;
  std::size_t done_ = 0;
  std::size_t memoryBytes_ = 0;
};

}  // namespace celwheel
