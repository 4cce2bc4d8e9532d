#include "editor/undo_steps.h"

namespace celwheel {

namespace {

void appendCount(std::vector<std::uint8_t>& out, std::size_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
  }
}

std::optional<std::size_t> countAt(std::span<const std::uint8_t> bytes, std::size_t& at) {
  if (bytes.size() - at < 4) return std::nullopt;
  std::size_t value = 0;
  for (int shift = 0; shift < 32; shift += 8) value |= std::size_t{bytes[at++]} << shift;
  return value;
}

// A byte saying whether marks follow, then the panels before and after, a byte each.
void appendMarks(std::vector<std::uint8_t>& out, const std::optional<StepMarks>& marks) {
  out.push_back(marks ? 1 : 0);
  if (!marks) return;
  for (const int panel :
       {marks->before.picked, marks->before.copied, marks->after.picked, marks->after.copied}) {
    out.push_back(static_cast<std::uint8_t>(panel));
  }
}

// False for bytes appendMarks did not write.
bool marksAt(std::span<const std::uint8_t> bytes, std::size_t& at,
             std::optional<StepMarks>& marks) {
  if (at >= bytes.size() || bytes[at] > 1) return false;
  if (bytes[at++] == 0) return true;
  if (bytes.size() - at < 4) return false;
  marks = StepMarks{{bytes[at], bytes[at + 1]}, {bytes[at + 2], bytes[at + 3]}};
  at += 4;
  return true;
}

}  // namespace

void UndoSteps::push(const ImageBytes& before, const ImageBytes& after,
                     std::optional<StepMarks> marks) {
  Step step{{}, marks};
  encodeChanges(before, after, RunBytes::Xor, step.runs);
  if (step.runs.empty()) return;
  while (steps_.size() > done_) {
    memoryBytes_ -= cost(steps_.back());
    steps_.pop_back();
  }
  add(std::move(step));
}

void UndoSteps::add(Step step) {
  step.runs.shrink_to_fit();
  memoryBytes_ += cost(step);
  steps_.push_back(std::move(step));
  ++done_;
  // The newest step stays even when it alone is past the budget.
  while (memoryBytes_ > budgetBytes_ && steps_.size() > 1) {
    memoryBytes_ -= cost(steps_.front());
    steps_.pop_front();
    --done_;
  }
}

std::optional<UndoSteps::Done> UndoSteps::undo(ImageBytes& image) {
  if (done_ == 0) return std::nullopt;
  --done_;
  const Step& step = steps_[done_];
  applyChanges(step.runs, RunBytes::Xor, image);
  Done done;
  if (step.marks) done.panels = step.marks->before;
  return done;
}

std::optional<UndoSteps::Done> UndoSteps::redo(ImageBytes& image) {
  if (done_ == steps_.size()) return std::nullopt;
  const Step& step = steps_[done_];
  applyChanges(step.runs, RunBytes::Xor, image);
  ++done_;
  Done done;
  if (step.marks) done.panels = step.marks->after;
  return done;
}

void UndoSteps::clear() {
  steps_.clear();
  done_ = 0;
  memoryBytes_ = 0;
}

// The count of steps, how many are done, then each step's size, runs and marks.
void UndoSteps::appendTo(std::vector<std::uint8_t>& out) const {
  appendCount(out, steps_.size());
  appendCount(out, done_);
  for (const Step& step : steps_) {
    appendCount(out, step.runs.size());
    out.insert(out.end(), step.runs.begin(), step.runs.end());
    appendMarks(out, step.marks);
  }
}

std::optional<UndoSteps> UndoSteps::read(std::span<const std::uint8_t> bytes,
                                         std::size_t budgetBytes, int version) {
  std::size_t at = 0;
  const auto count = countAt(bytes, at);
  const auto done = countAt(bytes, at);
  if (!count || !done || *done > *count) return std::nullopt;
  // Held to the budget as they are read, whatever the bytes say: the oldest steps done go first,
  // as they would have when the steps were made; with none of those left, the redo branch is cut
  // where it passes the budget. Every step is checked all the same.
  UndoSteps steps(budgetBytes);
  std::size_t doneKept = 0;
  bool redoCut = false;
  for (std::size_t i = 0; i < *count; ++i) {
    const auto size = countAt(bytes, at);
    if (!size || *size == 0 || bytes.size() - at < *size) return std::nullopt;
    const auto runs = bytes.subspan(at, *size);
    if (!validChanges(runs)) return std::nullopt;
    Step step{ChangeRuns(runs.begin(), runs.end()), std::nullopt};
    at += *size;
    if (version > 1 && !marksAt(bytes, at, step.marks)) return std::nullopt;
    const bool isDone = i < *done;
    if (!isDone && redoCut) continue;
    steps.memoryBytes_ += cost(step);
    steps.steps_.push_back(std::move(step));
    if (isDone) ++doneKept;
    while (steps.memoryBytes_ > budgetBytes && steps.steps_.size() > 1) {
      if (doneKept > 0) {
        steps.memoryBytes_ -= cost(steps.steps_.front());
        steps.steps_.pop_front();
        --doneKept;
      } else {
        steps.memoryBytes_ -= cost(steps.steps_.back());
        steps.steps_.pop_back();
        redoCut = true;
      }
    }
  }
  if (at != bytes.size()) return std::nullopt;
  steps.done_ = doneKept;
  return steps;
}

}  // namespace celwheel
