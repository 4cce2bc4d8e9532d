#pragma once
// Shared by the disk tests: a fresh current directory per test, file helpers, a watch on the
// timed boxes, and a DiskFiles that fails where a test says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/disk_messages.h"
#include "dialogs/refusal_box.h"
#include "editor/work_screen.h"
#include "files/disk_files.h"
#include "formats/catalogue.h"
#include "io/atomic_file.h"
#include "machine/graphics_text.h"
#include "session/toolbar_loop.h"
#include "support/bytes.h"
#include "support/screen_checks.h"
#include "support/scripted_run.h"
#include "support/temp_directory.h"
#include "support/toolbar_keys.h"
#include "toolbar/toolbar_drawing.h"
#include "toolbar/toolbar_screen.h"

namespace celwheel::testing {

// A sound catalogue listing "walk", made larger than any catalogue by a sparse tail of zeros (which
// a reader would take as blanks after its names).
inline constexpr std::string_view kOversizedCatalogueStart = " 1 \r\nwalk\r\n";
inline void writeOversizedCatalogue() {
  writeBytes("cwl-pics.dat", bytesOf(kOversizedCatalogueStart));
  std::filesystem::resize_file("cwl-pics.dat", kCatalogueSizeLimit + 1);
}

// Every disk test runs in an empty directory of its own, which is the program's current directory.
using DiskDirectoryTest = TempDirectoryTest;

inline const std::string kToDiskCommand = afterTitle(runSlot(kDiskSlot));
inline const std::string kToClearCommand = afterTitle(runSlot(kClearSlot));
inline const std::string kToExitCommand = afterTitle(runSlot(kExitSlot));

// True when the text cells at row, column show exactly `text`.
inline bool showsText(const GraphicsMemory& memory, int row, int column, std::string_view text) {
  GraphicsMemory expected;
  writeGraphicsText(expected, row, column, text);
  const int left = (column - 1) * 8;
  const int top = (row - 1) * 8;
  for (int y = top; y < top + 8; ++y)
    for (int x = left; x < left + 8 * static_cast<int>(text.size()); ++x)
      if (memory.pixel(x, y) != expected.pixel(x, y)) return false;
  return true;
}

// The screen at each timed box's wait, in order.
class TimedBoxWatch {
 public:
  explicit TimedBoxWatch(ScriptedRun& run) {
    run.host->onDelay = [this, &run](std::int64_t) { screens.push_back(run.memory()); };
  }
  std::vector<GraphicsMemory> screens;
};

// A whole scripted run, with the screen at each timed box kept.
struct FinishedRun {
  std::unique_ptr<ScriptedRun> run;
  std::vector<GraphicsMemory> timedBoxes;
  RunEnd end = RunEnd::HostStopped;

  [[nodiscard]] EditorState& state() const { return run->state(); }
  [[nodiscard]] const GraphicsMemory& memory() const { return run->memory(); }
  // The screen without the cursor arrow the drawing loop put at the cursor.
  [[nodiscard]] GraphicsMemory withoutArrow() const {
    return withArrowToggled(run->memory(), run->editor->buffers.cursorArrow,
                            {state().cursorX, state().cursorY});
  }
};

// `openFile` as in ScriptedRun.
inline FinishedRun runKeys(std::string_view keys, const std::string& openFile = {},
                           EditorMode mode = EditorMode::Classic) {
  FinishedRun finished;
  finished.run = std::make_unique<ScriptedRun>(keys);
  finished.run->openFile = openFile;
  finished.run->editor->mode = mode;
  TimedBoxWatch watch(*finished.run);
  finished.end = finished.run->run();
  finished.run->host->onDelay = nullptr;
  finished.timedBoxes = std::move(watch.screens);
  return finished;
}

// The work screen with something drawn on it and the toolbar open on slot 22, as the disk command
// finds it; keys then come from `run`'s script.
inline void openToolbarOnDiskSlot(ScriptedRun& run) {
  Editor& editor = *run.editor;
  setUpWorkScreen(editor);
  for (int x = 131; x <= 189; x += 3) editor.graphics().setPixel({x, 100 + x % 20}, x % 4);
  ASSERT_TRUE(editor.graphics().capture(kToolbarArea, editor.buffers.toolbarSave));
  drawToolbar(editor.graphics(), editor.tables, editor.state.drawColor);
  editor.state.toolbarSlot = 22;
  redrawPointer(editor);
}

// The screen as it shows once the toolbar is closed.
inline GraphicsMemory withToolbarClosed(const GraphicsMemory& memory, const Editor& editor) {
  GraphicsMemory closed = memory;
  Graphics(closed).put(kToolbarArea.topLeft(), editor.buffers.toolbarSave, PutAction::Replace);
  return closed;
}

// True when the screen shows the refusal box with this message.
inline bool showsRefusal(const GraphicsMemory& memory, const DiskMessage& message) {
  return memory.pixel(kRefusalBoxInside.x1 - 1, kRefusalBoxInside.y1 - 1) == 2 &&
         showsText(memory, kBoxTextRow, refusalColumn(message.first), message.first) &&
         showsText(memory, kBoxTextRow + 1, refusalColumn(message.second), message.second);
}

// The files of the current directory, with faults put in the way of chosen names.
class FaultyFiles final : public DiskFiles {
 public:
  std::optional<std::string> find(std::string_view name) override { return real_.find(name); }
  Result<std::vector<std::uint8_t>> read(const std::string& name, std::size_t limit,
                                         PastLimit past) override {
    if (auto it = readFaults.find(name); it != readFaults.end()) return fault(it->second);
    return real_.read(name, limit, past);
  }
  Result<void> write(const std::string& name, std::span<const std::uint8_t> bytes) override {
    if (auto it = writeFaults.find(name); it != writeFaults.end()) return fault(it->second);
    return real_.write(name, bytes);
  }
  std::vector<std::string> fileNames() override { return real_.fileNames(); }

  std::map<std::string, Cause> readFaults;
  std::map<std::string, Cause> writeFaults;

 private:
  static Problem fault(Cause cause) { return {cause, "a fault the test put in the way"}; }

  CurrentDirectoryFiles real_;
};

}  // namespace celwheel::testing
