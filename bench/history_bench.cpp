// The history's costs: undo and redo of a stroke and of a CLR step among thousands of others, the
// journal append of one key's change (its median, on a real file), and the memory that 5,000
// typical steps take.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "editor/history.h"
#include "files/journal_folder.h"
#include "layout/fixed_tables.h"
#include "layout/screen_layout.h"
#include "machine/graphics.h"

namespace celwheel {
namespace {

// A picture with panels and something in each, as the work screen has after a while.
GraphicsMemory busyPicture() {
  GraphicsMemory picture;
  std::mt19937 random(1);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (random() % 5 == 0) picture.setPixel(x, y, static_cast<int>(random() % 4));
    }
  }
  return picture;
}

// A stroke of `pixels` pen moves to the right from (x, y), one report each.
void stroke(History& history, GraphicsMemory& picture, int x, int y, int pixels, int colour) {
  for (int i = 0; i < pixels; ++i) {
    picture.setPixel(131 + (x + i) % 59, 71 + y % 59, colour);
    history.settle(picture, StepKind::Stroke);
  }
  history.breakStroke();
}

enum class Copies { AsDrawn, EveryPixelNew };

// DROP or LIFT: the 59 x 59 inside of one box copied onto another; with EveryPixelNew the box
// copied from is filled anew first, so the step holds two whole boxes, the most a copy can change.
void copyCell(History& history, GraphicsMemory& picture, Rect from, Rect to, Copies copies) {
  if (copies == Copies::EveryPixelNew) {
    static std::mt19937 random(7);
    for (int y = from.y1; y <= from.y2; ++y) {
      for (int x = from.x1; x <= from.x2; ++x)
        picture.setPixel(x, y, static_cast<int>(random() % 4));
    }
  }
  Graphics graphics(picture);
  Block buffer(kCellSize, kCellSize);
  graphics.capture(from, buffer);
  graphics.put(to.topLeft(), buffer, PutAction::Replace);
  history.settle(picture, StepKind::Whole);
}

// A history of `steps` typical steps: mostly strokes of ten pixels, a DROP and a LIFT now and then
// (a copy that changes nothing is no step, so the count is of steps kept).
History typicalHistory(GraphicsMemory& picture, std::size_t steps,
                       Copies copies = Copies::AsDrawn) {
  const FixedTables tables = FixedTables::load();
  History history;
  history.begin(picture, UndoKeeping::Kept);
  for (int i = 0; history.steps().doneCount() < steps; ++i) {
    switch (i % 5) {
      case 3:
        copyCell(history, picture, kEditCellInside, panelInside(tables, 1 + (i / 5) % 14), copies);
        break;
      case 4:
        copyCell(history, picture, panelInside(tables, 1 + (i / 7) % 14), kEditCellInside, copies);
        break;
      default:
        stroke(history, picture, i * 7, i * 3, 10, 1 + i % 3);
        break;
    }
  }
  return history;
}

// Undo then redo of the last step, a stroke of ten pixels or a CLR, after 5,000 others.
void undoAndRedo(benchmark::State& state) {
  const bool clear = state.range(0) == 1;
  GraphicsMemory picture = busyPicture();
  History history = typicalHistory(picture, 5000);
  if (clear) {
    picture.clear();
    history.settle(picture, StepKind::Whole);
  } else {
    stroke(history, picture, 3, 40, 10, 3);
  }
  for (auto _ : state) {
    history.undo(picture);
    history.redo(picture);
    benchmark::DoNotOptimize(picture.bytes().data());
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.SetLabel(clear ? "CLR step" : "stroke of 10 pixels");
}
BENCHMARK(undoAndRedo)->Arg(0)->Arg(1)->ArgName("clr");

// A key's settle when it changed nothing: the drawing loop settles after every key, so this is
// what a key that draws nothing costs the history. With the cursor arrow taken off and put back
// (argument 1) its bytes were written, and only they are compared.
void settleUnchanged(benchmark::State& state) {
  const bool arrow = state.range(0) == 1;
  GraphicsMemory picture = busyPicture();
  History history = typicalHistory(picture, 5000);
  for (auto _ : state) {
    if (arrow) {
      for (int i = 0; i < 2; ++i) {
        for (int y = 100; y < 108; ++y) picture.setPixel(160, y, picture.pixel(160, y) ^ 3);
      }
    }
    history.settle(picture, StepKind::Whole);
    benchmark::DoNotOptimize(history.settled().data());
  }
  state.SetLabel(arrow ? "arrow off and on" : "nothing written");
}
BENCHMARK(settleUnchanged)->Arg(0)->Arg(1)->ArgName("arrow");

// One key of a stroke as the drawing loop reports it, with the journal on a real file: the diff,
// the record and its write, as for a person typing. The median of single keys, in microseconds, is
// the counter median_us.
void journalAppend(benchmark::State& state) {
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("celwheel-bench-" + std::to_string(getpid()));
  JournalFolder folder(directory, "/bench/work");
  GraphicsMemory picture = busyPicture();
  History history;
  history.begin(picture, UndoKeeping::Kept);
  Result<std::unique_ptr<JournalFile>> started =
      folder.start(history.journalStart(folder.workFolder()));
  if (!started) {
    state.SkipWithError(started.problem().text.c_str());
    return;
  }
  std::unique_ptr<JournalFile> journal = std::move(started).value();
  history.keepJournal(*journal, folder.workFolder());
  std::vector<double> microseconds;
  microseconds.reserve(1 << 20);
  int key = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    picture.setPixel(131 + key % 59, 71 + (key / 59) % 59, 1 + key % 3);
    history.settle(picture, StepKind::Stroke);
    // A person's every key goes out on its own: the program waits for the next one.
    history.flushJournal();
    if (key % 10 == 9) history.breakStroke();
    const auto end = std::chrono::steady_clock::now();
    if (microseconds.size() < microseconds.capacity()) {
      microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    ++key;
  }
  std::nth_element(microseconds.begin(), microseconds.begin() + microseconds.size() / 2,
                   microseconds.end());
  state.counters["median_us"] = microseconds[microseconds.size() / 2];
  state.counters["journal_KiB"] = static_cast<double>(journal->size()) / 1024.0;
  history.endJournal();
  journal.reset();
  std::filesystem::remove_all(directory);
}
BENCHMARK(journalAppend);

// The memory 5,000 typical steps hold, as the history counts it and as the heap grew: copies of
// frames as drawn (argument 0), and copies that each change two whole boxes (1).
void memoryOfTypicalSteps(benchmark::State& state) {
  const Copies copies = state.range(1) == 1 ? Copies::EveryPixelNew : Copies::AsDrawn;
  for (auto _ : state) {
    GraphicsMemory picture = busyPicture();
    const std::size_t heapBefore = mallinfo2().uordblks;
    History history = typicalHistory(picture, static_cast<std::size_t>(state.range(0)), copies);
    const std::size_t heapAfter = mallinfo2().uordblks;
    state.counters["steps"] = static_cast<double>(history.steps().doneCount());
    state.counters["counted_MiB"] =
        static_cast<double>(history.steps().memoryBytes()) / (1024.0 * 1024.0);
    state.counters["heap_MiB"] = static_cast<double>(heapAfter - heapBefore) / (1024.0 * 1024.0);
  }
}
BENCHMARK(memoryOfTypicalSteps)
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->ArgNames({"steps", "new"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace celwheel
