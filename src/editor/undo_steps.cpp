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

}  // namespace

void UndoSteps::push(const ImageBytes& before, const ImageBytes& after) {
  ChangeRuns step;
  encodeChanges(before, after, RunBytes::Xor, step);
  if (step.empty()) return;
  while (steps_.size() > done_) {
    memoryBytes_ -= cost(steps_.back());
    steps_.pop_back();
  }
  add(std::move(step));
}

void UndoSteps::add(ChangeRuns step) {
  step.shrink_to_fit();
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

bool UndoSteps::undo(ImageBytes& image) {
  if (done_ == 0) return false;
  --done_;
  applyChanges(steps_[done_], RunBytes::Xor, image);
  return true;
}

bool UndoSteps::redo(ImageBytes& image) {
  if (done_ == steps_.size()) return false;
  applyChanges(steps_[done_], RunBytes::Xor, image);
  ++done_;
  return true;
}

void UndoSteps::clear() {
  steps_.clear();
  done_ = 0;
  memoryBytes_ = 0;
}

// The count of steps, how many are done, then each step's size and runs.
void UndoSteps::appendTo(std::vector<std::uint8_t>& out) const {
  appendCount(out, steps_.size());
  appendCount(out, done_);
  for (const ChangeRuns& step : steps_) {
    appendCount(out, step.size());
    out.insert(out.end(), step.begin(), step.end());
  }
}

std::optional<UndoSteps> UndoSteps::read(std::span<const std::uint8_t> bytes,
                                         std::size_t budgetBytes) {
  std::size_t at = 0;
  const auto count = countAt(bytes, at);
  const auto done = countAt(bytes, at);
  if (!count || !done || *done > *count) return std::nullopt;
  UndoSteps steps(budgetBytes);
  for (std::size_t i = 0; i < *count; ++i) {
    const auto size = countAt(bytes, at);
    if (!size || *size == 0 || bytes.size() - at < *size) return std::nullopt;
    const auto runs = bytes.subspan(at, *size);
    if (!validChanges(runs)) return std::nullopt;
    ChangeRuns step(runs.begin(), runs.end());
    steps.memoryBytes_ += cost(step);
    steps.steps_.push_back(std::move(step));
    at += *size;
  }
  if (at != bytes.size()) return std::nullopt;
  steps.done_ = *done;
  return steps;
}

}  // namespace celwheel
